# Bash completion for quorvel: its commands and options, and file names after import and export.
_quorvel()
{
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    if [ "$COMP_CWORD" -eq 1 ]; then
        mapfile -t COMPREPLY < <(compgen -W "search import export --ibus --verbose --version --help" -- "$cur")
        return
    fi
    case ${COMP_WORDS[1]} in
        import | export)
            [ "$COMP_CWORD" -eq 2 ] && mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            [ "$COMP_CWORD" -gt 2 ] && mapfile -t COMPREPLY < <(compgen -W "--verbose" -- "$cur")
            ;;
        search)
            [ "$prev" = "--limit" ] && return
            [ "$COMP_CWORD" -gt 2 ] && mapfile -t COMPREPLY < <(compgen -W "--limit --verbose" -- "$cur")
            ;;
    esac
}
complete -o filenames -F _quorvel quorvel
