#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Corvalen and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default
cmake --build --preset default
exec build/default/bin/corvalen
