#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it (with an audio file to play, if
# one is named).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake --preset default
cmake --build --preset default --target notechannels
exec ./build/default/app/notechannels "$@"
