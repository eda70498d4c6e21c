#!/bin/sh
# Holds the include graph in place: fails when a file of one editor's tree includes
# anything of the other's tree, or when a subsystem directory includes a header of a
# directory it may not include.
# Usage: check-includes.sh <source root>
root=${1:-.}
status=0

# The edges the trees may have: "<tree>/<directory> <directory it includes>", each with
# why. A directory always includes its own header. A new edge needs a line here that
# says why; a helper needed below belongs below, not in the directory above.
EDGES='
# The commands work on the buffers, windows and lines of the text store.
full/command text
# Prompts, messages, the command loop'"'"'s update and the colours of the first window.
full/command screen
# The binding and name catalogues name every command, so they reach every directory
# that has commands; start-up, help and incremental search use what they call.
full/command edit
full/command files
full/command macro
full/command search
full/command shell
full/command window
# Editing works through the line primitives on buffers and windows.
full/edit text
# Messages, display columns, and the fence flash waiting on the terminal.
full/edit screen
# The loop'"'"'s flags (kill and line-move runs), the quoted key read, prompts ended by
# the meta key, the word-wrap hook, and no fence flash while a keyboard macro plays.
full/edit command
# The file layer reads into and writes from buffers.
full/files text
# Messages of the file commands.
full/files screen
# The file commands'"'"' prompts with their refusals, and the hook run after a read.
full/files command
# The macro language reads and sets what its variables and functions name: the text
# store, the screen, the loop and its keys, editing positions, file names, the search
# pattern and the window sizes; it runs commands through the loop.
full/macro text
full/macro screen
full/macro command
full/macro edit
full/macro files
full/macro search
full/macro window
# The program entry: the driver, start-up, the resize hook, the emergency save, and the
# text encoding taken from the locale before anything is shown.
full/main command
full/main files
full/main screen
full/main text
full/main window
# The update draws windows and buffers.
full/screen text
# The key decoder yields the key codes of the loop; the update does not draw while a
# keyboard macro plays.
full/screen command
# Searches move through and change the text store.
full/search text
full/search screen
# Dot moves character by character as the editing commands move it.
full/search edit
# Prompts that read keys (the pattern prompt, query replace).
full/search command
# The shell commands make buffers, show messages and hand the terminal over.
full/shell text
full/shell screen
# Their prompts with the refusals, and the key that ends a command'"'"'s output.
full/shell command
# The filter writes and reads the buffer through the file layer.
full/shell files
# A command run from a command line leaves its status there.
full/shell macro
# Pipe output is shown in a window of its own.
full/shell window
# Messages and the change hints the screen reads.
full/text screen
# The buffer commands ask for a name, bclear asks before dropping changes, and a long
# yank stops at the abort key.
full/text command
# A new buffer takes the global modes, which the buffer list shows; setting a line'"'"'s
# text kills it and steps back a line; yank steps back by characters.
full/text edit
# Switching to a buffer not yet read reads its file.
full/text files
# The buffer list pops up in a window.
full/text window
# The window commands split and frame buffers and redraw.
full/window text
full/window screen
# Scrolling the other window pages as the page commands do.
full/window edit
# The kernel is the program entry and the command loop: it draws and runs commands.
compact/kernel display
compact/kernel commands
# The display draws the kernel'"'"'s windows and buffers through its terminal.
compact/display kernel
# The commands work on the kernel'"'"'s records and draw through the display.
compact/commands kernel
compact/commands display
'

# Fails when a file of tree includes anything of the other tree.
crossing() {
    tree=$1 other=$2
    [ -d "$root/$tree" ] || return 0
    hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]([^\">]*/)?$other/" "$root/$tree" \
        --include='*.h' --include='*.cpp' --include='*.hpp' --include='*.cc' 2>/dev/null)
    if [ -n "$hits" ]; then
        echo "$tree/ must not include files of $other/:" >&2
        echo "$hits" >&2
        status=1
    fi
}

# Fails on every include of a subsystem directory of tree that EDGES does not allow.
edges() {
    tree=$1
    [ -d "$root/$tree" ] || return 0
    for dir in "$root/$tree"/*/; do
        from=$(basename "$dir")
        for file in "$dir"*.h "$dir"*.cpp; do
            [ -f "$file" ] || continue
            grep -oE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z0-9_]+/' "$file" |
                sed -E 's/.*"//; s#/$##' | sort -u | while read -r to; do
                [ "$to" = "$from" ] && continue
                [ -d "$root/$tree/$to" ] || continue
                if ! printf '%s\n' "$EDGES" | grep -qx "$tree/$from $to"; then
                    echo "$tree/$from/ may not include $to/ (${file#"$root"/}); add the edge" \
                        "to scripts/check-includes.sh with its reason, or move the helper" \
                        "down" >&2
                    echo fail
                fi
            done
        done
    done | grep -q fail && status=1
    return 0
}

crossing full compact
crossing compact full
edges full
edges compact
exit $status
