#!/usr/bin/env bash
# Serves the web build (build/web/site, made by scripts/build-web.sh) as static files.
#   scripts/serve-web.sh [port] [--lan]        (port 8080 by default)
#
# By default it listens on 127.0.0.1 only: the game is reachable from this machine's browser and,
# for a phone on USB, through port forwarding (`adb reverse tcp:8080 tcp:8080`, then open
# http://localhost:8080 on the phone), and nobody else on the network sees it. `--lan` listens on
# every interface (0.0.0.0) so a phone on the same Wi-Fi can open http://<this machine>:<port>;
# use it on a network you trust. Either way only the site folder is served, read-only.
set -euo pipefail
cd "$(dirname "$0")/.."

port=8080
bind=127.0.0.1
for arg in "$@"; do
    case "$arg" in
        --lan) bind=0.0.0.0 ;;
        ''|*[!0-9]*) echo "serve-web.sh: usage: scripts/serve-web.sh [port] [--lan]" >&2; exit 2 ;;
        *) port="$arg" ;;
    esac
done

site=build/web/site
if [ ! -f "$site/index.html" ]; then
    echo "serve-web.sh: no web build in $site; run scripts/build-web.sh first" >&2
    exit 1
fi

if [ "$bind" = 0.0.0.0 ]; then
    for ip in $(hostname -I 2>/dev/null); do echo "Open http://$ip:$port on a phone on this network"; done
else
    echo "Open http://localhost:$port (Ctrl-C stops the server)"
fi
exec python3 - "$bind" "$port" "$site" <<'PY'
import functools, http.server, sys

class Handler(http.server.SimpleHTTPRequestHandler):
    # A new build must reach the browser at once: revalidate every file.
    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass

bind, port, site = sys.argv[1], int(sys.argv[2]), sys.argv[3]
handler = functools.partial(Handler, directory=site)
http.server.ThreadingHTTPServer((bind, port), handler).serve_forever()
PY
