# Sourced by the tools' scripts, which take no arguments: --help prints the
# script's opening comment, any other argument a usage line and status 2.
case "${1:-}" in
-h | --help)
    sed -n '2,/^set -euo/{/^set -euo/d;/^\. /d;s/^# \{0,1\}//;p}' "$0"
    exit 0
    ;;
"") ;;
*)
    echo "usage: $(basename "$0")  (no arguments; --help says what it does)" >&2
    exit 2
    ;;
esac
