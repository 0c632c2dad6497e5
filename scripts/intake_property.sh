#!/usr/bin/env bash
# Runs the intake property over many more generated returns than the test suite does: each is
# either refused by the whole-return check or exported to a file its schema accepts.
# Usage: scripts/intake_property.sh [RETURNS] [SEED]   (defaults: 20000 returns, seed 1)
# Needs a build in build/ (./test.sh makes one).
set -euo pipefail
cd "$(dirname "$0")/.."

KVOR_INTAKE_RETURNS="${1:-20000}" KVOR_INTAKE_SEED="${2:-1}" \
  build/bin/kvor_core_tests --gtest_filter='IntakePropertyTest.*'
