#!/usr/bin/env bash
# Installs what building and running Ombry needs on Debian 12 (as root), or says what to install:
# qt6-translations-l10n gives Qt's own dialogs (print, preview, files) the nearest language it has;
# lld links faster than ld (the build uses it when it is there).
# With --package also what making the Debian package needs: dpkg-shlibdeps (dpkg-dev) and file, with
# which CPack finds the libraries the programs link.
# With --test also what the test gates need: clang and its runtimes for the fuzz targets,
# clang-format for the formatting gate, python3 for the fuzz seeds, poppler-utils to read printed
# pages back, python3-icalendar to read the calendar export back, and what the package test needs:
# the packaging tools, lintian, desktop-file-validate (desktop-file-utils) and appstreamcli (appstream).
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
          libcli11-dev nlohmann-json3-dev libfontconfig-dev fonts-liberation2 qt6-translations-l10n lld)
if [ "${1:-}" = "--package" ] || [ "${1:-}" = "--test" ]; then
  packages+=(dpkg-dev file)
fi
if [ "${1:-}" = "--test" ]; then
  packages+=(clang libclang-rt-14-dev clang-format python3 python3-icalendar poppler-utils
             lintian desktop-file-utils appstream)
  # A CUPS daemon and the cups-pdf queue, for the print test (the daemon is the test's own).
  packages+=(cups printer-driver-cups-pdf)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Ombry needs these packages first:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
