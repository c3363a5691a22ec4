#!/usr/bin/env bash
# Started on an X display where no session bus runs, qalcor leaves no D-Bus daemon behind:
# D-Bus would otherwise "autolaunch" one (dbus-launch and a dbus-daemon) for the display,
# which outlives the program. Usage: session_bus_test.sh PROGRAM. Exits 77 (skipped)
# without Xvfb or dbus-launch.
set -uo pipefail
program="$1"
command -v Xvfb >/dev/null && command -v dbus-launch >/dev/null || {
    echo "skipped: needs Xvfb and dbus-launch (xvfb, dbus-x11)"
    exit 77
}

display=""
for n in $(seq 150 199); do
    if [[ ! -e "/tmp/.X11-unix/X$n" && ! -e "/tmp/.X$n-lock" ]]; then display=":$n"; break; fi
done
[[ -n "$display" ]] || { echo "no free display number"; exit 1; }

# The D-Bus processes started for this display.
bus_processes() {
    local dir comm
    for dir in /proc/[0-9]*; do
        { read -r comm <"$dir/comm"; } 2>/dev/null || continue
        [[ "$comm" == dbus-launch || "$comm" == dbus-daemon ]] || continue
        if { tr '\0' '\n' <"$dir/environ"; } 2>/dev/null | grep -qx "DISPLAY=$display"; then
            echo "${dir#/proc/}"
        fi
    done
}

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
qalcor=""
cleanup() {
    [[ -n "$qalcor" ]] && kill "$qalcor" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    local left
    left="$(bus_processes)"
    [[ -n "$left" ]] && kill $left 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 100); do [[ -e "/tmp/.X11-unix/X${display#:}" ]] && break; sleep 0.05; done

env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS -u QT_QPA_PLATFORM \
    DISPLAY="$display" "$program" >/dev/null 2>&1 &
qalcor=$!
# The accessibility layer asks for the bus while the window is built; an autolaunched bus
# shows up within moments of that. Watch for one while the program runs.
found=""
for _ in $(seq 40); do
    kill -0 "$qalcor" 2>/dev/null || { echo "qalcor ended early"; exit 1; }
    found="$(bus_processes)"
    [[ -n "$found" ]] && break
    sleep 0.05
done
kill "$qalcor"
wait "$qalcor" 2>/dev/null
qalcor=""
found="$found$(bus_processes)"
if [[ -n "$found" ]]; then
    echo "a session bus was started for $display: $(ps -o pid=,args= -p ${found//$'\n'/,})"
    exit 1
fi
echo "no session bus started"
