#!/usr/bin/env bash
# Proves the README's two commands on a machine that has nothing but the Debian base system:
# builds a minimal bookworm root with debootstrap, clones this repository's committed state
# into it and runs `bash scripts/play.sh` (a short headless autopilot demo, there is no display
# in the root) and `bash scripts/test.sh` inside it through chroot.
#
# Run by hand, as root (it mounts and chroots); it is not part of CI. It needs a few GB of disk
# and takes a long time (two full builds without a compiler cache).
#
#   sudo bash scripts/fresh-root.sh [--keep] [--jobs N] [FOLDER]
#
# FOLDER (default: a new folder under /var/tmp) must not exist yet. The root is removed
# afterwards unless --keep is given. MIRROR overrides the Debian mirror.
set -euo pipefail

keep=0
jobs=""
root=""
while [ $# -gt 0 ]; do
  case "$1" in
    --keep) keep=1 ;;
    --jobs) jobs="$2"; shift ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *) root="$1" ;;
  esac
  shift
done

repo="$(cd "$(dirname "$0")/.." && pwd)"
mirror="${MIRROR:-http://deb.debian.org/debian}"

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-root: must run as root (debootstrap, mount, chroot)" >&2
  exit 2
fi
if [ -z "$root" ]; then
  root="$(mktemp -d /var/tmp/gyrotube-fresh-root.XXXXXX)"
  rmdir "$root"
fi
if [ -e "$root" ]; then
  echo "fresh-root: $root exists already; give a new folder" >&2
  exit 2
fi
root="$(realpath -m "$root")"

for tool in debootstrap git; do
  if ! command -v "$tool" >/dev/null; then
    echo "fresh-root: installing $tool"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$tool"
  fi
done

mounted=()
mounts_under_root() { awk -v r="$root" '$2 == r || index($2, r "/") == 1 { print $2 }' /proc/mounts; }
cleanup() {
  local status=$?
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
  done
  if [ "$keep" -eq 1 ]; then
    echo "fresh-root: root kept at $root"
  elif [ -n "$(mounts_under_root)" ]; then
    # Never delete through a live bind mount of the host's /dev.
    echo "fresh-root: still mounted under $root, not removing it:" >&2
    mounts_under_root >&2
  elif [ -d "$root" ]; then
    rm -rf --one-file-system "$root"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "fresh-root: debootstrap bookworm (minbase) into $root from $mirror"
debootstrap --variant=minbase bookworm "$root" "$mirror"

echo "fresh-root: cloning the committed state of $repo"
git clone --quiet --no-hardlinks "$repo" "$root/root/gyrotube"
git -C "$root/root/gyrotube" log --oneline -1

cp -L /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"; mounted+=("$root/proc")
mount -t sysfs sysfs "$root/sys"; mounted+=("$root/sys")
mount --bind /dev "$root/dev"; mounted+=("$root/dev")
mount -t devpts devpts "$root/dev/pts" -o newinstance,ptmxmode=0666; mounted+=("$root/dev/pts")

# nproc inside the root follows the CPU set, so the scripts' -j follows --jobs.
pin=()
if [ -n "$jobs" ]; then pin=(taskset -c "0-$((jobs - 1))"); fi

run_in_root() {
  echo "fresh-root: running '$*' inside the root"
  "${pin[@]}" chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    bash -c 'cd /root/gyrotube && "$@"' bash "$@"
}

start=$(date +%s)
run_in_root bash scripts/play.sh --runs 2
run_in_root bash scripts/test.sh
echo "fresh-root: both commands passed in $(( $(date +%s) - start )) s"
