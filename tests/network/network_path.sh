#!/usr/bin/env bash
# A network path of its own between the viewer and loader (namespace V, 10.99.N.1) and the
# simulated unit (namespace U, 10.99.N.2): each end's veth joins a bridge in a third namespace L,
# where vde_switch (tap A) and wirefilter (to tap B) join the two bridges with a delay of
# DELAY_MS +/- JITTER_MS both ways. nftables in U drops packets at random or all of them.
# Sourced by the network fault tests; everything it makes is named after $$ and removed on exit.
set -euo pipefail

net_id=$(( $$ % 200 + 20 ))
prefix="pc$$"
ns_view="${prefix}v" ns_unit="${prefix}u" ns_link="${prefix}l"
view_address="10.99.$net_id.1" unit_address="10.99.$net_id.2"
work=""  # made by make_path

# Exit code 77: CTest counts the test as skipped.
skip() { echo "SKIPPED: $*"; exit 77; }

require_network_tools() {
  [ "$(id -u)" -eq 0 ] || skip "network namespaces need root"
  for tool in ip nft vde_switch wirefilter; do
    command -v "$tool" >/dev/null || skip "$tool is missing (tools/install-deps.sh installs iproute2, nftables, vde2)"
  done
  ip netns add "${prefix}probe" 2>/dev/null || skip "ip netns add is not permitted here"
  ip netns del "${prefix}probe"
}

teardown() {
  set +e
  for pid_file in "$work"/*.pid; do [ -f "$pid_file" ] && kill "$(cat "$pid_file")" 2>/dev/null; done
  for ns in "$ns_view" "$ns_unit" "$ns_link"; do
    ip netns pids "$ns" 2>/dev/null | xargs -r kill 2>/dev/null
  done
  sleep 0.2
  for ns in "$ns_view" "$ns_unit" "$ns_link"; do ip netns del "$ns" 2>/dev/null; done
  [ -n "$work" ] && rm -rf "$work"
}

# make_path DELAY_MS JITTER_MS
make_path() {
  local delay="$1" jitter="$2"
  work="$(mktemp -d)"
  trap teardown EXIT
  for ns in "$ns_view" "$ns_unit" "$ns_link"; do ip netns add "$ns"; ip -n "$ns" link set lo up; done
  local l="ip -n $ns_link"
  $l link add brv type bridge; $l link add bru type bridge
  $l tuntap add tapa mode tap; $l tuntap add tapb mode tap
  ip link add "${prefix}a" type veth peer name "${prefix}b"
  ip link set "${prefix}a" netns "$ns_view"; ip link set "${prefix}b" netns "$ns_link"
  ip link add "${prefix}c" type veth peer name "${prefix}d"
  ip link set "${prefix}c" netns "$ns_unit"; ip link set "${prefix}d" netns "$ns_link"
  $l link set "${prefix}b" master brv; $l link set tapb master brv
  $l link set "${prefix}d" master bru; $l link set tapa master bru
  for dev in brv bru tapa tapb "${prefix}b" "${prefix}d"; do $l link set "$dev" up; done
  ip -n "$ns_view" addr add "$view_address/24" dev "${prefix}a"; ip -n "$ns_view" link set "${prefix}a" up
  ip -n "$ns_unit" addr add "$unit_address/24" dev "${prefix}c"; ip -n "$ns_unit" link set "${prefix}c" up
  ip netns exec "$ns_link" vde_switch --daemon --hub --tap tapa --sock "$work/switch" \
    --pidfile "$work/switch.pid" </dev/null >"$work/switch.log" 2>&1
  for _ in $(seq 50); do [ -S "$work/switch/ctl" ] && break; sleep 0.1; done
  ip netns exec "$ns_link" setsid -f sh -c "sleep infinity | wirefilter -v $work/switch:tap://tapb -d $delay+$jitter" \
    </dev/null >"$work/wirefilter.log" 2>&1
  # Both ends know each other without ARP, which a lossy link would slow.
  local view_mac unit_mac
  view_mac="$(ip -n "$ns_view" -o link show "${prefix}a" | grep -o 'link/ether [0-9a-f:]*' | cut -d' ' -f2)"
  unit_mac="$(ip -n "$ns_unit" -o link show "${prefix}c" | grep -o 'link/ether [0-9a-f:]*' | cut -d' ' -f2)"
  ip -n "$ns_view" neigh replace "$unit_address" lladdr "$unit_mac" dev "${prefix}a" nud permanent
  ip -n "$ns_unit" neigh replace "$view_address" lladdr "$view_mac" dev "${prefix}c" nud permanent
  ip netns exec "$ns_unit" nft add table inet fault
  ip netns exec "$ns_unit" nft add chain inet fault in '{ type filter hook input priority 0; }'
  ip netns exec "$ns_unit" nft add chain inet fault out '{ type filter hook output priority 0; }'
}

# connect_ms PORT: how long a connection to the unit takes to open (one round trip), or fails.
connect_ms() {
  ip netns exec "$ns_view" bash -c "start=\$(date +%s%N); exec 3<>/dev/tcp/$unit_address/$1 && echo \$(( (\$(date +%s%N) - start) / 1000000 ))" 2>/dev/null
}

# heal: no packet dropped; drop_percent N: N % (1 to 99) of the unit's packets both ways;
# drop_all: a partition.
heal() {
  for chain in in out; do ip netns exec "$ns_unit" nft flush chain inet fault "$chain"; done
}
drop_matching() {
  heal
  for chain in in out; do ip netns exec "$ns_unit" nft add rule inet fault "$chain" "$@" drop; done
}
drop_percent() { drop_matching numgen random mod 100 "< $1"; }
# unroute: the viewer's end has no route to the unit any more; a connection fails at once with
# "no route to host".
unroute() { ip -n "$ns_view" route add unreachable "$unit_address/32"; }
drop_all() { drop_matching meta l4proto '{ tcp, udp, icmp }'; }

# start_unit ARGS...: the simulated unit in U; sets http_port and ftp_port.
start_unit() {
  ip netns exec "$ns_unit" "$UNITSIM" --bind "$unit_address" "$@" >"$work/unit.out" 2>"$work/unit.err" &
  echo $! >"$work/unit.pid"
  for _ in $(seq 100); do
    http_port="$(grep -o "^http [0-9.]*:[0-9]*" "$work/unit.out" | cut -d: -f2 || true)"
    ftp_port="$(grep -o "^ftp [0-9.]*:[0-9]*" "$work/unit.out" | cut -d: -f2 || true)"
    [ -n "$http_port" ] && [ -n "$ftp_port" ] && break
    sleep 0.05
  done
  [ -n "$http_port" ] || { echo "unitsim did not start: $(cat "$work/unit.err")"; return 1; }
  # The switch and the filter take a moment before the path carries packets.
  for _ in $(seq 50); do connect_ms "$http_port" >/dev/null && return 0; sleep 0.1; done
  echo "the path to the unit carries no packets"; return 1
}

# in_view COMMAND...: runs a program at the viewer's end.
in_view() { ip netns exec "$ns_view" "$@"; }
