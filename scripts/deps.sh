#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, but only those
# that are missing, so a second run costs a dpkg query and nothing more.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-5compat-dev libqt6svg6 qt6-translations-l10n
  qt6-multimedia-dev
  qt6-charts-dev libqt6opengl6-dev
  kdegames-card-data-kf5
  fonts-dejavu-core fonts-liberation2
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth debhelper
  desktop-file-utils appstream man-db
  at-spi2-core dbus-daemon python3-pyatspi xdotool x11-utils
  orca speech-dispatcher openbox
  pulseaudio pulseaudio-utils sox
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
