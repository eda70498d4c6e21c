#!/bin/sh
# Fails when a file of one editor's tree includes anything of the other's tree.
# Usage: check-includes.sh <source root>
root=${1:-.}
status=0
check() {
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
check full compact
check compact full
exit $status
