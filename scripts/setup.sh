#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the application need.
# Names are real package names (no virtual ones), so on a machine already set up
# the check finds them all and nothing needs the network or root.
# Safe to run more than once.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git ccache clang libclang-rt-14-dev lld
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 qt6-svg-dev
  libgl-dev libxkbcommon-dev
  libgraphicsmagick++1-dev graphicsmagick
  zlib1g-dev libdeflate-dev libtinyxml-dev libboost-regex-dev libzip-dev libcurl4-openssl-dev
  libsane-dev sane-utils libsane1
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils x11-apps xdotool xclip fonts-dejavu-core gdb
  # The window check on a desktop frames its windows with a real window manager,
  # and reads the frames it made from the X server.
  openbox libxcb1-dev
  dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  # Printed vector pages are rendered back from PDF for comparison.
  poppler-utils
  python3-ezdxf
  # Traced outlines are checked against an independent tracer.
  potrace
  # Exported SVG is rendered and validated by independent tools in the tests.
  librsvg2-bin libxml2-utils
  # The 3D mapping and N3D rendering benchmarks' peer (cv::remap); benchmark only.
  libopencv-dev
  # Printing hands jobs to the print spooler through its library; the tests
  # start their own spooler with the README's cups-pdf queue, whose backend
  # there is their own and writes PDF files with Ghostscript.
  libcups2-dev cups cups-client printer-driver-cups-pdf ghostscript
  # Number texts are tested once more under a locale whose decimal separator
  # is a comma (scripts/test.sh).
  locales
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The comma-decimal locale of that second run, and French, whose spooler
# and file dialogs speak otherwise (a person runs the suite under it too):
# listed in /etc/locale.gen, so that a later locale-gen keeps them, and
# generated.
wanted=()
for locale_name in de_DE fr_FR; do
  locale -a 2>/dev/null | grep -qix "$locale_name\.utf-\?8" || wanted+=("$locale_name.UTF-8")
done
if [ ${#wanted[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  for locale_name in "${wanted[@]}"; do
    if ! grep -qx "$locale_name UTF-8" /etc/locale.gen 2>/dev/null; then
      echo "$locale_name UTF-8" | $sudo_cmd tee -a /etc/locale.gen >/dev/null
    fi
  done
  $sudo_cmd locale-gen
fi
