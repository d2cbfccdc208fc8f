#!/usr/bin/env bash
# The two README commands as a newcomer meets them: a new Debian 12 root with nothing installed
# but apt and git, the committed main cloned into it, then `./play` (no display there, so it
# renders the video) and `./test`, run inside it. Prints each command's exit code and time, the
# time of each step of ./test and the test summaries; exits 0 only when both commands passed
# and each of the four test runs (Linux, Windows, web page, sanitizers) ran some tests and passed
# them all.
#
# Usage (as root): tools/fresh-machine.sh [WORK_DIR]
#   WORK_DIR (default: a new folder under /var/tmp) keeps the root and the logs (play.log,
#   test.log) afterwards; delete it when done. Needs Debian's package registry, nothing else.
# Takes about 40 minutes on 2 cores. Run it before closing work that changes packages, build
# options, ./play or ./test.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
[ "$(id -u)" -eq 0 ] || { echo "fresh-machine.sh: run it as root (it makes a Debian root and works inside it)" >&2; exit 2; }
work="$(realpath -m "${1:-$(mktemp -d /var/tmp/vesko-fresh.XXXXXX)}")"
root="$work/root"
[ ! -e "$root" ] || { echo "fresh-machine.sh: $root is already there; give a new folder" >&2; exit 2; }
mkdir -p "$work"

source "$repo/tools/deps.sh"
vesko_install_packages mmdebstrap

# Ends whatever still runs inside the root (an X server, a Wine server), then lets the root go.
release_root() {
    local pid
    for pid in /proc/[0-9]*; do
        [ "$(readlink "$pid/root" 2>/dev/null)" = "$root" ] && kill -9 "${pid#/proc/}" 2>/dev/null || true
    done
    sleep 1
    for mount in dev sys proc; do
        mountpoint -q "$root/$mount" && umount -R -l "$root/$mount" || true
    done
}
trap release_root EXIT

echo "Making a new Debian 12 root in $root"
mmdebstrap --quiet --variant=apt --include=ca-certificates,git bookworm "$root" \
    "deb http://deb.debian.org/debian bookworm main" \
    "deb http://deb.debian.org/debian bookworm-updates main" \
    "deb http://deb.debian.org/debian-security bookworm-security main"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# Set up for this machine's network as the machine itself is: its name servers, and the
# authorities it adds to the system's list (a proxy's own), which the npm registry is reached
# through.
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
    cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
    chroot "$root" update-ca-certificates >/dev/null
fi
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys"
mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev"

# What is committed on main, not the working tree.
commit="$(git -C "$repo" rev-parse main)"
git clone --quiet --no-local --branch main "$repo" "$root/root/vesko"
echo "Cloned main at $commit"

# in_root NAME COMMAND: runs a command of the clone inside the root as a newcomer would (a login's
# environment, no display); notes its exit code and time.
declare -A status seconds
in_root() {
    local name=$1 command=$2 start=$SECONDS
    echo "Running $command (log: $work/$name.log)"
    set +e
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        TERM=dumb LANG=C.UTF-8 bash -c "cd /root/vesko && $command" >"$work/$name.log" 2>&1
    status[$name]=$?
    set -e
    seconds[$name]=$((SECONDS - start))
}
in_root play ./play
in_root test ./test

echo
echo "commit $commit"
echo "./play: exit ${status[play]} in ${seconds[play]} s"
grep -E '^The show is in ' "$work/play.log" || tail -n 20 "$work/play.log"
echo "./test: exit ${status[test]} in ${seconds[test]} s"
grep -E '^time: ' "$work/test.log" || true

# ctest's summary lines, in the order ./test runs them: Linux, Windows, web page, sanitizers.
mapfile -t summaries < <(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$work/test.log" || true)
names=(linux windows web sanitizers)
ok=1
for i in 0 1 2 3; do
    line="${summaries[$i]:-}"
    echo "${names[$i]} tests: ${line:-no summary}"
    total=$(sed -n 's/.* out of \([0-9]*\)$/\1/p' <<<"$line")
    failed=$(sed -n 's/.* \([0-9]*\) tests failed .*/\1/p' <<<"$line")
    [ -n "$total" ] && [ "$total" -gt 0 ] && [ "$failed" = 0 ] || ok=0
done
grep -E '^fuzz_load_bmp: ' "$work/test.log" || true
[ "${status[play]}" -eq 0 ] && [ "${status[test]}" -eq 0 ] && [ $ok -eq 1 ] || {
    echo "fresh-machine.sh: FAILED (logs in $work)"
    exit 1
}
echo "fresh-machine.sh: both commands passed on a new machine (logs in $work)"
