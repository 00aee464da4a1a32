#!/usr/bin/env bash
# Copies the two programs and everything under dist/ into an installation
# folder:  tools/lay-out-install.sh BUILD_DIR INSTALL_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
install=$2
mkdir -p "$install"
cp "$build/app/Frameshelf.exe" "$install/"
if [ -f "$build/wizard/Setwright.exe" ]; then cp "$build/wizard/Setwright.exe" "$install/"; fi
if [ -f "$build/resources/Help.chm" ]; then cp "$build/resources/Help.chm" "$install/"; fi
cp -r "$root/dist/." "$install/"
