# The show's code built against the fixedgl layer calls GL only through it. A GL name the layer
# does not map would still compile where ES has the same name (glHint, glEnable), so the
# library's undefined symbols are read: the layer's own calls must be there (else this is not the
# show built against the layer), and no gl or glu name of its own.
source "$(dirname "$0")/../support/harness.sh"
takes library:file -- "$@"
[ -f "$LIBRARY" ] || fail "no library at $LIBRARY"
need nm binutils
calls=$(nm -u "$LIBRARY") || fail "nm could not read $LIBRARY"
grep -q 'fixedgl' <<<"$calls" || fail "$LIBRARY calls nothing in the fixedgl layer"
direct=$(grep -E ' glu?[A-Z]' <<<"$calls" || true)
[ -z "$direct" ] || fail "called directly, not through the layer: $(echo $direct)"
finish "$(grep -c 'fixedgl' <<<"$calls") calls into the layer, none around it"
