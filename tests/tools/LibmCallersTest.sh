#!/usr/bin/env bash
# Game arithmetic must give the same bits on every machine: no engine, game, UI or online source
# calls the C library's sine, cosine, tangent, their inverses or square root directly; they go
# through XMath/XMathFunctions.h (or XMath::FastSinCos). Argument: the source tree's root.
set -euo pipefail
root=$1
cd "$root"

pattern='(^|[^A-Za-z0-9_.>:]|std::|::)(sin|cos|tan|asin|acos|atan|atan2|sqrt|hypot|sincos)[fl]?[[:space:]]*\('
found=$(grep -rnE --include='*.cpp' --include='*.h' --include='*.mm' "$pattern" HUX Main platform ui online \
  | grep -v '^HUX/src/XMath/XMathFunctions\.' \
  | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true)
if [ -n "$found" ]; then
  echo "LibmCallersTest: direct calls of the C library's maths; use XMath/XMathFunctions.h:" >&2
  echo "$found" >&2
  exit 1
fi
echo "LibmCallersTest: ok"
