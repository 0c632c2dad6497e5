#!/usr/bin/env bash
# A packager's build of the committed project: "git archive" of HEAD into an empty folder with
# nothing beside it, configured and built in Release without the user interface (warnings are
# errors), installed into an empty prefix. Then, as a user with a new home folder:
#   - every file the program reads at run time is in the installed tree;
#   - the installed "kvor check" holds the exchange file against the shipped schema: a return
#     whose rules pass but whose telephone is longer than the schema allows is refused;
#   - "kvor directories" lists every directory as loaded from the installed files ("О программе"
#     lists them with the same code), with the shipped rates of the Bank of Russia.
# A compiler cache is used when ccache is there. Run from anywhere in the checkout.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/src" "$work/home"
git archive --format=tar HEAD | tar -x -C "$work/src"
prefix="$work/prefix"

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$work"
fi
log="$work/build.log"
{
  cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVOR_WERROR=ON \
    -DKVOR_BUILD_UI=OFF -DKVOR_BUILD_TESTS=OFF -DKVOR_BUILD_BENCH=OFF "${launcher[@]}"
  cmake --build "$work/build"
  cmake --install "$work/build" --prefix "$prefix"
} >"$log" 2>&1 || { cat "$log"; echo "Сборка из git archive не удалась"; exit 1; }
if grep -q -i "warning" "$log"; then
  grep -i -B2 -A4 "warning" "$log"
  echo "Сборка из git archive выдала предупреждения"
  exit 1
fi

failures=0
fail() { echo "ОШИБКА: $*"; failures=$((failures + 1)); }

# Every file the program reads at run time.
for file in bin/kvor share/kvor2014/InspectionNumbers.xml share/kvor2014/Oksm.xml \
  share/kvor2014/Sp_OKVED2.xml share/kvor2014/CurrencyRates.xml \
  share/kvor2014/NDFL3_5_09.xsd share/kvor2014/NDFL4_5_02.xsd; do
  [ -s "$prefix/$file" ] || fail "нет файла $file в установленной программе"
done
# ...and whatever else the build put beside the program.
for built in "$work/build/bin"/*.xml "$work/build/bin"/*.xsd; do
  [ -e "$built" ] || continue
  name=$(basename "$built")
  cmp -s "$built" "$prefix/share/kvor2014/$name" || fail "$name не установлен как собран"
done

# As a user with a new home folder and nothing set.
kvor() { env -i HOME="$work/home" PATH="/usr/bin:/bin" "$prefix/bin/kvor" "$@"; }

# The schema: a return the rules pass is refused for a telephone of 29 digits.
fixture=tests/fixtures/export/representative.json
kvor load "$fixture" "$work/good.kv4" >/dev/null
status=0
kvor check "$work/good.kv4" >"$work/good.txt" || status=$?
[ "$status" -eq 0 ] || { cat "$work/good.txt"; fail "kvor check не принял декларацию $fixture"; }
sed 's/"HomePhone": "[0-9]*"/"HomePhone": "12345678901234567890123456789"/' "$fixture" \
  >"$work/long_phone.json"
kvor load "$work/long_phone.json" "$work/long_phone.kv4" >/dev/null
status=0
kvor check "$work/long_phone.kv4" >"$work/long_phone.txt" || status=$?
if [ "$status" -ne 1 ] || ! grep -q "^15	.*«12345678901234567890123456789»" "$work/long_phone.txt"; then
  cat "$work/long_phone.txt"
  fail "kvor check не отверг телефон из 29 цифр, который не допускает схема (статус $status)"
fi

# Every directory loaded from the installed files.
status=0
kvor directories >"$work/directories.txt" || status=$?
cat "$work/directories.txt"
[ "$status" -eq 0 ] || fail "kvor directories: не все справочники загружены (статус $status)"
for name in InspectionNumbers.xml Oksm.xml Sp_OKVED2.xml CurrencyRates.xml; do
  grep -q "	$prefix/share/kvor2014/$name	[1-9][0-9]*\$" "$work/directories.txt" ||
    fail "справочник $name не загружен из установленной программы"
done
grep -q "^Курсы Банка России есть для 14 валют" "$work/directories.txt" ||
  fail "нет курсов Банка России"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "Сборка из git archive: все файлы установлены, схема действует, справочники загружены"
