#!/usr/bin/env bash
# Runs the speech check on an asset folder in which one voice pack is broken on purpose, and
# exits 1 exactly when the check failed that voice (the test expects the failure):
#   fixture.sh MODE VOICE ASSETS WORK -- check command and arguments (without --assets)
# MODE swapped: every clip of the pack holds another word's recording (the list turned by one);
# MODE silent:  every clip of the pack is as long as before and silent.
set -euo pipefail
mode=$1 voice=$2 assets=$3 work=$4
shift 4
[ "$1" = "--" ] && shift
folders=(au_kelvor uk_sunnel us_drova us_pelquin us_ostra us_fendle)
folder=${folders[$((voice - 1))]}
rm -rf "$work"
mkdir -p "$work/assets"
for entry in "$assets"/*; do
  [ "$(basename "$entry")" = "$folder" ] || ln -s "$entry" "$work/assets/"
done
mkdir "$work/assets/$folder"
clips=("$assets/$folder"/*.wav)
count=${#clips[@]}
for ((i = 0; i < count; ++i)); do
  name=$(basename "${clips[$i]}")
  case $mode in
    swapped) cp "${clips[$(((i + 1) % count))]}" "$work/assets/$folder/$name" ;;
    silent) sox "${clips[$i]}" "$work/assets/$folder/$name" vol 0 ;;
    *) echo "fixture.sh: unknown mode $mode" >&2; exit 2 ;;
  esac
done
status=0
"$@" --assets "$work/assets" --voices "$voice" || status=$?
rm -rf "$work"
# the check must fail as a check does (exit 1), not pass and not break (exit 2)
[ $status -eq 1 ] && exit 1
echo "fixture.sh: the check on the $mode voice $voice gave exit $status, not 1" >&2
exit 0
