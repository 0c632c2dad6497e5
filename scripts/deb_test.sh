#!/usr/bin/env bash
# Builds the Debian package of the program with CPack, installs it with apt-get as a user would,
# starts the installed kvor2014 under Xvfb, makes and computes a return with the installed kvor,
# and removes the package again (KEEP=1 leaves it installed). Needs root or sudo.
# Not part of CI: it builds the program once more in Release and installs it system-wide
# (see the README for its time).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi

bash scripts/deps.sh ui screenshots
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVOR_BUILD_TESTS=OFF \
  -DKVOR_BUILD_BENCH=OFF >/dev/null
cmake --build build-deb
rm -f build-deb/kvor2014_*.deb
(cd build-deb && cpack -G DEB >/dev/null)
package=$(ls "$PWD"/build-deb/kvor2014_*.deb)
echo "Пакет: $package"
dpkg-deb --field "$package" Depends

export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y -qq "$package"
remove() { [ "${KEEP:-0}" = 1 ] || $sudo apt-get remove -y -qq kvor2014 >/dev/null; }
trap remove EXIT

for file in /usr/bin/kvor2014 /usr/bin/kvor /usr/share/kvor2014/Oksm.xml \
  /usr/share/kvor2014/CurrencyRates.xml /usr/share/kvor2014/InspectionNumbers.xml \
  /usr/share/kvor2014/Sp_OKVED2.xml /usr/share/kvor2014/NDFL3_5_09.xsd \
  /usr/share/kvor2014/NDFL4_5_02.xsd /usr/share/kvor2014/help/runprogramm.htm \
  /usr/share/applications/kvor2014.desktop /usr/share/icons/hicolor/scalable/apps/kvor2014.svg; do
  [ -e "$file" ] || { echo "Нет файла $file"; exit 1; }
done

home=$(mktemp -d)
trap 'remove; rm -rf "$home"' EXIT
# The program starts and keeps running until it is stopped: timeout's status 124.
status=0
HOME="$home" timeout 10 xvfb-run -a /usr/bin/kvor2014 || status=$?
if [ "$status" -ne 124 ]; then
  echo "kvor2014 завершилась сама с кодом $status"
  exit 1
fi
echo "kvor2014 запущена и работала до остановки"

HOME="$home" /usr/bin/kvor directories || { echo "kvor directories: не все справочники загружены"; exit 1; }
HOME="$home" /usr/bin/kvor new "$home/new.kv4"
HOME="$home" /usr/bin/kvor compute "$home/new.kv4" > "$home/summary.json"
head -c 1 "$home/summary.json" | grep -q '{' || { echo "kvor compute не вывел расчёт"; exit 1; }
echo "kvor рассчитал декларацию"
echo "1 passed, 0 failed"
