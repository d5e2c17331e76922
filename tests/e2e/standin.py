"""Local stand-ins for the update server and the match server: an HTTP server on 127.0.0.1
with a port of its own that answers from a table of routes and logs every request."""

import http.server
import threading
import time


class Answer:
    def __init__(self, status=200, body=b"", headers=None, silent=False):
        self.status = status
        self.body = body if isinstance(body, bytes) else body.encode()
        self.headers = headers or {}
        self.silent = silent


class StandIn:
    """routes maps a request path (query included) to an Answer; other paths get 404."""

    def __init__(self, routes=None):
        self.routes = dict(routes or {})
        self.requests = []
        self.stopping = threading.Event()
        stand_in = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                stand_in.requests.append(self.path)
                answer = stand_in.routes.get(self.path, Answer(404, b"404 Not Found"))
                if answer.silent:
                    stand_in.stopping.wait(60)
                    return
                self.send_response(answer.status)
                for name, value in answer.headers.items():
                    self.send_header(name, value)
                self.send_header("Content-Length", str(len(answer.body)))
                self.end_headers()
                self.wfile.write(answer.body)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    @property
    def host(self):
        return f"127.0.0.1:{self.server.server_address[1]}"

    def wait_for_request(self, path, timeout=30):
        deadline = time.monotonic() + timeout
        while path not in self.requests and time.monotonic() < deadline:
            time.sleep(0.05)
        return path in self.requests

    def stop(self):
        self.stopping.set()
        self.server.shutdown()
        self.server.server_close()


def update_document(motd="", files=()):
    """An update document; files are dicts with NAME, SIZE, ACCESS, CHECKSUM, DESC."""
    parts = ["<?xml version=\"1.0\" ?>\n<XML><AUTOUPDATE>"]
    if motd:
        parts.append(f"<MOTD>{motd}</MOTD>")
    for entry in files:
        parts.append("<FILE>" + "".join(f"<{key}>{value}</{key}>" for key, value in entry.items())
                     + "</FILE>")
    parts.append("</AUTOUPDATE></XML>\n")
    return "".join(parts).encode()


CHECK_PATH = "/cgi-bin/auserver.py?version=1.00.30"
GAME_LIST_PATH = "/cgi-bin/gamelist.py"
