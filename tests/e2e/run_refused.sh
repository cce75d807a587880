#!/usr/bin/env bash
# One refused run of a table: kivhost must exit with 1, write the row's message as the first line of
# standard error, nothing on standard output, and no file at all.
#
#   run_refused.sh KIVHOST TABLE NAME MODULE
#
# TABLE has one row per case, fields separated by tabs:
#   drawings.tsv:   NAME  DRAWING  MESSAGE    the drawing (beside the table) is refused; the run
#                                             asks for everything that writes (--save, a script
#                                             with @save, a registry) and for a module that does not
#                                             exist, so a run that loaded anything would show it
#   arguments.tsv:  NAME  MESSAGE  ARGS       ARGS split at blanks
# In messages and arguments @DIR@ stands for the run's own folder, @HERE@ for the table's folder and
# @MODULE@ for MODULE (the module kivhost loads by default). A drawings.tsv message that begins with
# @HERE@/ or / names another file than the drawing (an xref file at fault) and is the whole message
# after "kivhost: ". The run's folder holds, for the rows to
# name: script (one line, "@save at-script.kdwg.json"), folder/ (empty), pipe (a FIFO),
# not-a-module.arx (a text file), module-link.arx (a symbolic link to MODULE), read-only.kdwg.json
# (no write bits), linked.kdwg.json (with a second name, linked-too.kdwg.json) and
# xref-pipe.kdwg.json (a drawing whose block "P" names pipe as its xref). None of them may
# change. A run that has not ended after a minute (one waiting on the FIFO) is stopped and fails. The
# rows' device is /dev/null, which a reader gone wrong reads to its end at once, where /dev/zero
# would take the machine's memory.
set -u
kivhost=$1
table=$2
name=$3
module=$4
here=$(cd "$(dirname "$table")" && pwd)
source "$(dirname "${BASH_SOURCE[0]}")/run_common.sh"
printf '@save at-script.kdwg.json\n' >script
mkdir folder
mkfifo pipe
printf 'not a module\n' >not-a-module.arx
ln -s "$module" module-link.arx
printf '{}\n' >read-only.kdwg.json
chmod a-w read-only.kdwg.json
printf '{}\n' >linked.kdwg.json
ln linked.kdwg.json linked-too.kdwg.json
printf '{"units": "mm", "blocks": [{"name": "P", "xref": "pipe"}], "entities": []}\n' >xref-pipe.kdwg.json

row=$(grep -P "^\Q$name\E\t" "$table" | head -n 1)
[ -n "$row" ] || { echo "FAIL: no row $name in $table"; exit 1; }
expand() {
    local text=${1//@DIR@/$work}
    text=${text//@MODULE@/$module}
    printf '%s' "${text//@HERE@/$here}"
}
case $(basename "$table") in
drawings.tsv)
    drawing=$(expand "$here/$(cut -f 2 <<<"$row")")
    message=$(cut -f 3- <<<"$row")
    if [[ $message == @HERE@/* || $message == /* ]]; then
        message="kivhost: $(expand "$message")"
    else
        message="kivhost: $drawing: $(expand "$message")"
    fi
    args=("$drawing" --script script --save saved.kdwg.json --registry registry.json --module "$work/no-such.arx")
    ;;
*)
    message=$(expand "$(cut -f 2 <<<"$row")")
    read -r -a args <<<"$(expand "$(cut -f 3- <<<"$row")")"
    ;;
esac

# Every name in the folder with its kind, bits and content.
snapshot() {
    find . -mindepth 1 ! -name stdout ! -name stderr -printf '%p %y %m %n\n' | sort
    find . -type f ! -name stdout ! -name stderr -exec md5sum {} + | sort
}
before=$(snapshot)
timeout 60 "$kivhost" "${args[@]}" >stdout 2>stderr
status=$?

[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
first=$(head -n 1 stderr)
[ "$first" = "$message" ] || fail "standard error starts with
  $first
expected
  $message"
[ -s stdout ] && fail "standard output not empty:" && cat stdout
changed=$(diff <(printf '%s\n' "$before") <(snapshot))
[ -n "$changed" ] && fail "files written or changed: $changed"
exit $failed
