"""The publisher's site on 127.0.0.1 for a scenario: every /<package>/compaign.html is a game
list of 16 games ("Game 1" to "Game 16", com.pub.gameN) and five promotions (com.pub.promoN),
sent after DELAY seconds, and /<package>/ads.jpg its icon sheet (a 128 x 128 picture of 16
coloured tiles, made here as a PNG); anything else is 404. Writes the chosen port to PORT_FILE, then
serves until its standard input closes (or for at most 120 s).

    python3 publisher_server.py DELAY PORT_FILE
"""
import http.server
import os
import struct
import sys
import threading
import time
import zlib

delay, port_file = float(sys.argv[1]), sys.argv[2]
games = "".join(f"com.pub.game{i},Game {i}," for i in range(1, 17))
promos = ",".join(f"com.pub.promo{j}" for j in range(1, 6))
body = (games + promos).encode()


def png(width, height, pixel):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


sheet = png(128, 128, lambda x, y: ((x // 32) * 60, (y // 32) * 60, 200))


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path.endswith("/compaign.html"):
            time.sleep(delay)
            self.answer("text/plain", body)
        elif self.path.endswith("/ads.jpg"):
            self.answer("image/png", sheet)
        else:
            self.send_error(404)

    def answer(self, kind, data):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.replace(port_file + ".tmp", port_file)
limit = threading.Timer(120, server.shutdown)
limit.daemon = True
limit.start()
threading.Thread(target=lambda: (sys.stdin.read(), server.shutdown()), daemon=True).start()
server.serve_forever()
