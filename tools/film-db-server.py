#!/usr/bin/env python3
"""A stand-in for the film-database site, on 127.0.0.1 only, for the tests.

Serves the pages of tests/fixtures/pages (with "@BASE@" replaced by the
server's own address), and failure modes:

  /find?tt=on;mx=20;q=Q        a search: the page that SEARCHES names for Q,
                               else the search page without results
  /title/ID/ and /title/ID     title-ID.html
  /title/ID/plotsummary        plotsummary-ID.html
  /covers/NAME                 covers/NAME
  /lf/...                      any page above with its CR LF line ends sent
                               as plain LF, as some servers send them
  /fail/404                    status 404 with a page body
  /fail/short                  announces 5000 bytes, sends 100 and closes
  /fail/stall                  announces 5000 bytes, sends 100 and stalls
  /fail/huge                   5 MiB without a length (ends by closing)
  /fail/huge-announced         announces 5 MiB, sends nothing more

Every request is logged as "REQUEST LINE<TAB>USER AGENT" to the log file.

  film-db-server.py run   --state DIR   serves in the foreground
  film-db-server.py start --state DIR   starts a server in the background and
                                        waits until DIR/port names its port
  film-db-server.py stop  --state DIR   ends the server that start began, by
                                        the pid it wrote into DIR/pid

A server ends by itself after --lifetime seconds (default 1800), so a test
run that never reaches its stop leaves nothing behind.
"""

import argparse
import os
import signal
import subprocess
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PAGES = ROOT / "tests" / "fixtures" / "pages"

# Searches (the query exactly as it arrives, still percent-encoded) and the
# page each one answers with.
SEARCHES = {
    "The%20Matrix": "results-matrix.html",
    "Matrix": "results-matrix.html",
    "Kill%20Bill": "title-tt0000003.html",
    "Broken": "results-broken.html",
    "Empty%20Page": "title-tt0000005.html",
}
STALL_SECONDS = 120


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    server_version = "FilmDbFixture/1"

    def log_message(self, fmt, *args):
        pass

    def log_request_line(self):
        agent = self.headers.get("User-Agent", "")
        with self.server.log_lock, open(self.server.log_path, "a", encoding="latin-1") as log:
            log.write(f"{self.requestline}\t{agent}\n")

    def base(self):
        return f"http://127.0.0.1:{self.server.server_address[1]}/"

    def send_body(self, status, body, content_type="text/html"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def send_page(self, name):
        path = PAGES / name
        if not path.is_file():
            self.send_body(404, b"<html><body>Not here</body></html>\r\n")
            return
        body = path.read_bytes().replace(b"@BASE@", self.base().encode("ascii"))
        if self.plain_line_feeds:
            body = body.replace(b"\r\n", b"\n")
        self.send_body(200, body)

    def send_announced(self, announced, sent):
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(announced))
        self.end_headers()
        self.wfile.write(b"x" * sent)
        self.wfile.flush()

    def do_GET(self):
        self.log_request_line()
        url = urllib.parse.urlsplit(self.path)
        parts = [p for p in url.path.split("/") if p]
        self.plain_line_feeds = parts[:1] == ["lf"]
        if self.plain_line_feeds:
            parts = parts[1:]
        try:
            self.route(url, parts)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def route(self, url, parts):
        if parts == ["find"]:
            query = url.query.split(";q=", 1)[1] if ";q=" in url.query else ""
            self.send_page(SEARCHES.get(query, "results-none.html"))
        elif len(parts) == 2 and parts[0] == "title":
            self.send_page(f"title-{parts[1]}.html")
        elif len(parts) == 3 and parts[0] == "title" and parts[2] == "plotsummary":
            self.send_page(f"plotsummary-{parts[1]}.html")
        elif len(parts) == 2 and parts[0] == "covers":
            path = PAGES / "covers" / parts[1]
            if path.is_file():
                self.send_body(200, path.read_bytes(), "image/jpeg")
            else:
                self.send_body(404, b"<html><body>No picture</body></html>\r\n")
        elif parts == ["fail", "404"]:
            self.send_body(404, b"<html><title>404 Not Found</title><body>Not Found</body></html>\r\n")
        elif parts == ["fail", "short"]:
            self.send_announced(5000, 100)
        elif parts == ["fail", "stall"]:
            self.send_announced(5000, 100)
            # Holds the connection until the client gives up or time runs out.
            end = time.monotonic() + STALL_SECONDS
            while time.monotonic() < end and not self.server.stopping.is_set():
                time.sleep(0.2)
        elif parts == ["fail", "huge"]:
            self.send_response(200)
            self.send_header("Content-Type", "image/jpeg")
            self.end_headers()
            block = b"\xff\xd8\xff" + b"z" * (64 * 1024 - 3)
            for _ in range(80):
                self.wfile.write(block)
        elif parts == ["fail", "huge-announced"]:
            self.send_announced(5 * 1024 * 1024, 0)
        else:
            self.send_body(404, b"<html><body>Unknown</body></html>\r\n")


def run(state, lifetime):
    state.mkdir(parents=True, exist_ok=True)
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.log_path = state / "requests.log"
    server.log_lock = threading.Lock()
    server.stopping = threading.Event()

    def stop(*_):
        server.stopping.set()
        threading.Thread(target=server.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    threading.Timer(lifetime, stop).start()
    (state / "pid").write_text(str(os.getpid()))
    port_file = state / "port"
    scratch = state / "port.tmp"
    scratch.write_text(str(server.server_address[1]))
    scratch.replace(port_file)
    try:
        server.serve_forever(poll_interval=0.2)
    finally:
        server.server_close()
        port_file.unlink(missing_ok=True)
        os._exit(0)


def start(state, lifetime):
    state.mkdir(parents=True, exist_ok=True)
    stop(state)
    (state / "port").unlink(missing_ok=True)
    (state / "requests.log").write_text("")
    with open(state / "server.log", "w") as log:
        process = subprocess.Popen(
            [sys.executable, __file__, "run", "--state", str(state), "--lifetime", str(lifetime)],
            stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        if (state / "port").is_file():
            print((state / "port").read_text())
            return 0
        if process.poll() is not None:
            print("film-db-server: the server ended at once", file=sys.stderr)
            return 1
        time.sleep(0.05)
    print("film-db-server: no port after 20 s", file=sys.stderr)
    process.kill()
    return 1


def stop(state):
    pid_file = state / "pid"
    if not pid_file.is_file():
        return 0
    try:
        pid = int(pid_file.read_text())
    except ValueError:
        pid_file.unlink()
        return 0
    pid_file.unlink()
    try:
        # Only a server that this state folder started: its command line names it.
        cmdline = Path(f"/proc/{pid}/cmdline").read_bytes().split(b"\0")
        if str(state).encode() not in cmdline or b"run" not in cmdline:
            return 0
        os.kill(pid, signal.SIGTERM)
    except (FileNotFoundError, ProcessLookupError):
        return 0
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and Path(f"/proc/{pid}").exists():
        time.sleep(0.05)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("command", choices=["run", "start", "stop"])
    parser.add_argument("--state", required=True, type=Path)
    parser.add_argument("--lifetime", type=float, default=1800)
    args = parser.parse_args()
    state = args.state.resolve()
    if args.command == "run":
        run(state, args.lifetime)
    elif args.command == "start":
        return start(state, args.lifetime)
    return stop(state)


if __name__ == "__main__":
    sys.exit(main())
