#!/bin/sh
# Runs a scenario against the publisher's site served on the loopback address:
#   run_with_publisher.sh EXE SCRIPT DATA_DIR DELAY
# The data folder is emptied first; the site answers its game list after DELAY seconds.
set -u
exe=$1 script=$2 data=$3 delay=$4
here=$(dirname "$0")
rm -rf "$data" && mkdir -p "$data" || exit 1
port_file=$data/port
# The server stops when its input closes, which is when this script ends.
mkfifo "$data/hold" || exit 1
python3 "$here/publisher_server.py" "$delay" "$port_file" < "$data/hold" &
server=$!
exec 3> "$data/hold"
i=0
while [ ! -s "$port_file" ] && [ $i -lt 500 ]; do sleep 0.01; i=$((i + 1)); done
if [ ! -s "$port_file" ]; then echo "the publisher's test site did not start"; kill $server; exit 1; fi
"$exe" --headless --script "$script" --data-dir "$data" --seed 1 \
  --setting "publisher.site_root_override=http://127.0.0.1:$(cat "$port_file")/"
rc=$?
exec 3>&-
wait $server
exit $rc
