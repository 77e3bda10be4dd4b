#!/usr/bin/env bash
# Save-format interop with .NET's BinaryFormatter under Mono, both ways:
#  1. a save written by us is read by BinaryFormatter with every member as we wrote it, and what
#     BinaryFormatter writes back from it reads back equal in our reader;
#  2. a save BinaryFormatter writes from its own classes reads in our reader with its values.
# Usage: run.sh NRBF_TOOL WORK_DIR
set -euo pipefail
tool=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
for t in mcs mono; do
  if ! command -v "$t" >/dev/null; then
    echo "interop: '$t' is not installed (scripts/deps.sh test installs mono-mcs and mono-runtime)" >&2
    exit 1
  fi
done
rm -rf "$work"
mkdir -p "$work"
cd "$work"
mcs -nologo -out:QuonInterop.exe "$here/QuonInterop.cs"

"$tool" write-sample ours.sav
"$tool" dump-sample >sample.txt
mono QuonInterop.exe read ours.sav ours-via-mono.sav >mono-read-ours.txt
diff -u sample.txt mono-read-ours.txt
"$tool" dump ours-via-mono.sav >we-read-back.txt
diff -u sample.txt we-read-back.txt

mono QuonInterop.exe write theirs.sav >mono-wrote.txt
"$tool" dump theirs.sav >we-read-theirs.txt
diff -u mono-wrote.txt we-read-theirs.txt

echo "interop: BinaryFormatter read our save ($(stat -c %s ours.sav) bytes) and we read its saves" \
     "($(stat -c %s ours-via-mono.sav) and $(stat -c %s theirs.sav) bytes); every member equal"
