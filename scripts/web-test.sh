#!/usr/bin/env bash
# Plays the browser build in headless Chromium and compares it with the desktop build
# (web/test/web_test.js says what it checks). Installs Chromium and the test's one npm package
# when missing. Screenshots go to <page folder>/../web-test/.
# usage: scripts/web-test.sh <page folder> <desktop crowdlock>
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
page=${1:?page folder}
game=${2:?desktop crowdlock}
out=$(cd "$page/.." && pwd)/web-test

bash "$here/scripts/web-deps.sh" --browser
tests="$here/web/test"
if [[ ! -d "$tests/node_modules/playwright-core" || "$tests/package-lock.json" -nt "$tests/node_modules/.package-lock.json" ]]; then
  echo "web-test: installing the test's npm packages"
  (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node "$tests/web_test.js" "$page" "$game" "$out"
