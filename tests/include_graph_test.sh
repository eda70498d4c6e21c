#!/bin/sh
# Shows that scripts/check-includes.sh holds the include graph: it passes on a copy of
# the trees, and fails, naming the file, once a copy gains an include the graph does not
# allow (a new edge inside either tree, or an include across the trees).
# Usage: include_graph_test.sh <source root>
root=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

# Copies the trees afresh into $work/tree.
fresh() {
    rm -rf "$work/tree"
    mkdir "$work/tree" && cp -R "$root/full" "$root/compact" "$work/tree/"
}

fresh
if ! sh "$root/scripts/check-includes.sh" "$work/tree" 2>"$work/err"; then
    echo "the unchanged trees fail:" >&2
    cat "$work/err" >&2
    failures=1
fi

# <file> <include line> <text the failure must show>
for bad in 'full/edit/modes.cpp|#include "macro/macro.h"|full/edit/ may not include macro/' \
           'full/text/line.cpp|#include "search/search.h"|full/text/ may not include search/' \
           'compact/display/update.cpp|#include "commands/commands.h"|compact/display/ may not include commands/' \
           'full/screen/update.cpp|#include "../../compact/kernel/kernel.h"|full/ must not include files of compact/'; do
    file=${bad%%|*} rest=${bad#*|}
    line=${rest%%|*} want=${rest#*|}
    fresh
    printf '%s\n' "$line" >>"$work/tree/$file"
    if sh "$root/scripts/check-includes.sh" "$work/tree" 2>"$work/err"; then
        echo "passes with $line in $file" >&2
        failures=1
    elif ! grep -qF "$want" "$work/err"; then
        echo "fails without \"$want\" for $line in $file:" >&2
        cat "$work/err" >&2
        failures=1
    fi
done
exit $failures
