# Sourced by the project's bash scripts: `answer_help "$@"` answers --help or -h with the
# script's leading comment (the lines after "#!" up to the first line that is not a comment) and
# ends the script; any other first argument returns and the script goes on.
answer_help() {
  case "${1:-}" in
    -h | --help) ;;
    *) return 0 ;;
  esac
  sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0"
  exit 0
}
