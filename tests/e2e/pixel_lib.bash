# Checks of pixels read back from the screen (sourced, not run). The sourcing script defines
# pixel X Y, which prints the colour there; expect X Y COLOUR WHAT reports each check and records a
# failure in `failed`, so that one run shows every wrong pixel before it exits with $failed.

failed=0
expect() {
  local got
  got=$(pixel "$1" "$2")
  if [[ "$got" != "$3" ]]; then
    echo "FAIL: $4 at $1,$2 is $got, not $3" >&2
    failed=1
  else
    echo "ok: $4 at $1,$2 is $got"
  fi
}
