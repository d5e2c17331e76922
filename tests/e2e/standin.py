"""Local stand-ins for the update server and the match server: an HTTP server on 127.0.0.1
with a port of its own that answers from a table of routes and logs every request, and a
raw match server that answers, stays silent or resets."""

import http.server
import socket
import struct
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


class MatchStandIn:
    """Accepts connections on 127.0.0.1 and records when each came and each request up to
    its blank line; answers 200 or stays silent. One that resets answers every connection
    with a reset at once, before reading it."""

    def __init__(self, answer, reset=False):
        self.answer = answer
        self.reset = reset
        self.requests = []
        self.times = []
        self.accepted = []
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(8)
        self.sock.settimeout(0.2)
        self.port = self.sock.getsockname()[1]
        self.open = []
        self.stopping = False
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        while not self.stopping:
            try:
                conn, _ = self.sock.accept()
            except OSError:
                continue
            self.accepted.append(time.monotonic())
            if self.reset:
                conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                conn.close()
                continue
            conn.settimeout(5)
            data = b""
            try:
                while b"\r\n\r\n" not in data:
                    piece = conn.recv(1024)
                    if not piece:
                        break
                    data += piece
            except OSError:
                pass
            self.requests.append(data)
            self.times.append(time.monotonic())
            if self.answer:
                conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok")
                conn.close()
            else:
                self.open.append(conn)

    def stop(self):
        self.stopping = True
        self.thread.join(2)
        for c in self.open:
            c.close()
        self.sock.close()
