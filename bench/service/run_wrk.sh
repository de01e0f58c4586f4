#!/usr/bin/env bash
# The naming service against nginx on loopback, run by hand (not a test):
#   bash bench/service/run_wrk.sh [build-dir] [seconds]
# wrk asks the service for /showName.php with limit 200 (a POST, like the client) at 64 connections, then asks nginx
# for a static page of the same size; both log each request to /dev/null. Prints requests per second, the p99
# latency, the service's figures against nginx's and its peak resident memory, and for each run how much of the
# machine other programs took meanwhile. Goal: at least 0.6 of nginx's rate, a p99 no worse than 1.5 times nginx's,
# resident memory under 64 MB. A run fails when either server answers anything but 200, so a misconfigured
# comparison cannot pass for a fast one.
# Needs wrk and nginx-light (scripts/packages.txt); builds the service if the build has none.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/native}
seconds=${2:-10}
connections=64
threads=2
service_port=28731
nginx_port=28732
work=$(mktemp -d)
# nginx started by root serves through workers running as nobody; they must be able to read the page.
chmod 755 "$work"
service_pid=""
nginx_pid=""

cleanup() {
    [[ -n "$service_pid" ]] && kill "$service_pid" 2>/dev/null || true
    [[ -n "$nginx_pid" ]] && kill "$nginx_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

if [[ ! -x "$build/service/naming-service" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j2 --target naming-service >/dev/null
fi

body='xing=%D5%C5&gender=male&num=2&limit=200'
"$build/service/naming-service" --port "$service_port" --threads "$threads" >/dev/null 2>"$work/service.err" &
service_pid=$!
for _ in $(seq 50); do
    curl -s -o /dev/null "http://127.0.0.1:$service_port/" && break
    sleep 0.1
done

# A static page as large as the service's reply, served by nginx with a configuration of its own.
mkdir -p "$work/html" "$work/logs"
curl -sf -X POST --data "$body" "http://127.0.0.1:$service_port/showName.php" >"$work/html/page.html"
chmod 644 "$work/html/page.html"
page_bytes=$(stat -c %s "$work/html/page.html")
cat >"$work/nginx.conf" <<EOF
worker_processes $threads;
daemon off;
pid $work/nginx.pid;
error_log $work/logs/error.log;
events { worker_connections 1024; }
http {
    access_log /dev/null;
    sendfile on;
    tcp_nopush on;
    keepalive_requests 1000000;
    client_body_temp_path $work/body;
    proxy_temp_path $work/proxy;
    fastcgi_temp_path $work/fastcgi;
    uwsgi_temp_path $work/uwsgi;
    scgi_temp_path $work/scgi;
    server {
        listen 127.0.0.1:$nginx_port;
        root $work/html;
        location / { default_type "text/html; charset=GBK"; }
    }
}
EOF
nginx -c "$work/nginx.conf" -p "$work" &
nginx_pid=$!
for _ in $(seq 50); do
    curl -sf -o "$work/nginx-page.html" "http://127.0.0.1:$nginx_port/page.html" && break
    sleep 0.1
done
cmp -s "$work/html/page.html" "$work/nginx-page.html" || {
    echo "nginx does not serve the page; see $work/logs/error.log" >&2
    cat "$work/logs/error.log" >&2
    exit 1
}

cat >"$work/post.lua" <<EOF
wrk.method = "POST"
wrk.body = "$body"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
EOF

# wrk's latency ("812.00us", "9.21ms", "1.02s") in microseconds.
microseconds() {
    awk -v t="$1" 'BEGIN { n = t + 0; if (t ~ /us$/) print n; else if (t ~ /ms$/) print n * 1000; else print n * 1000000 }'
}

# CPU time in clock ticks: of the whole machine, and of the given processes.
machine_ticks() { awk '/^cpu / { print $2 + $3 + $4 + $7 + $8 + $9 }' /proc/stat; }
process_ticks() {
    local pid t=0
    for pid in "$@"; do
        t=$((t + $(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || echo 0)))
    done
    echo "$t"
}
ticks_per_second=$(getconf CLK_TCK)
cores=$(nproc)

run() { # label url server-pids [wrk options...]
    local label=$1 url=$2 pids=$3
    shift 3
    local machine_before servers_before
    machine_before=$(machine_ticks)
    servers_before=$(process_ticks $pids)
    local TIMEFORMAT='%U %S'
    { time wrk -t"$threads" -c"$connections" -d"${seconds}s" --latency "$@" "$url" >"$work/$label.txt"; } 2>"$work/$label.time"
    if grep -qE 'Non-2xx|Socket errors' "$work/$label.txt"; then
        echo "$label: not every request was answered 200:" >&2
        cat "$work/$label.txt" >&2
        exit 1
    fi
    # What other programs took of the machine meanwhile: a run with much of it was disturbed.
    local others
    others=$(awk -v m="$(($(machine_ticks) - machine_before))" -v s="$(($(process_ticks $pids) - servers_before))" \
        -v hz="$ticks_per_second" -v c="$cores" -v d="$seconds" -v w="$(cat "$work/$label.time")" \
        'BEGIN { split(w, t, " "); o = (m - s) / hz - t[1] - t[2]; if (o < 0) o = 0; printf "%.0f%%", 100 * o / (c * d) }')
    rate=$(awk '/Requests\/sec/ {print $2}' "$work/$label.txt")
    # The server's own CPU time (user and system, all its processes) per request answered.
    local requests
    requests=$(awk '$2 == "requests" && $3 == "in" {print $1}' "$work/$label.txt")
    cpu=$(awk -v s="$(($(process_ticks $pids) - servers_before))" -v hz="$ticks_per_second" -v n="$requests" \
        'BEGIN { printf "%.1f", (n > 0 ? 1e6 * s / hz / n : 0) }')
    p99=$(awk '$1 == "99%" {print $2}' "$work/$label.txt")
    printf '%-16s %10s req/s   p99 %-9s server CPU %5s us/request   (other programs took %s of the machine)\n' \
        "$label" "$rate" "$p99" "$cpu" "$others"
}

echo "page: $page_bytes bytes; $connections connections, $threads wrk threads, ${seconds}s each"
run naming-service "http://127.0.0.1:$service_port/showName.php" "$service_pid" -s "$work/post.lua"
service_rate=$rate service_p99=$(microseconds "$p99")
run nginx "http://127.0.0.1:$nginx_port/page.html" "$nginx_pid $(pgrep -P "$nginx_pid" | tr '\n' ' ')"
nginx_rate=$rate nginx_p99=$(microseconds "$p99")
awk -v sr="$service_rate" -v nr="$nginx_rate" -v sp="$service_p99" -v np="$nginx_p99" \
    'BEGIN { printf "naming-service / nginx: rate %.2f (goal >= 0.6), p99 %.2f (goal <= 1.5)\n", sr / nr, sp / np }'
echo "naming-service peak resident memory: $(awk '/VmHWM/ {print $2, $3}' "/proc/$service_pid/status")"
