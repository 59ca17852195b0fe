"""Serves a folder over HTTP on 127.0.0.1 only: the browser build for a player
(`scripts/web serve`) and for the browser check (check.py)."""

import functools
import http.server
import sys
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
    }

    def end_headers(self):
        # A rebuilt program is always the one loaded.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


def start(folder, port=0):
    """Serves `folder` from a background thread; returns the server and its address."""
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", port), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/" % server.server_address[1]


def main():
    folder = sys.argv[1]
    try:
        server, address = start(folder, 8000)
    except OSError:  # taken: any free port
        server, address = start(folder)
    print("Varnel is served at %s (Ctrl+C stops)" % address, flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        server.shutdown()


if __name__ == "__main__":
    main()
