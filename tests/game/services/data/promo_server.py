"""Serves a folder on 127.0.0.1 for the download tests. Paths under /slow.pkg/ answer after a
pause. Writes the chosen port to the file named on the command line, then serves until killed
(or for at most 120 s)."""
import http.server
import os
import sys
import threading
import time

root, port_file = sys.argv[1], sys.argv[2]


class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=root, **kwargs)

    def do_GET(self):
        if self.path.startswith("/slow.pkg/"):
            time.sleep(3)
        return super().do_GET()

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.replace(port_file + ".tmp", port_file)
threading.Timer(120, server.shutdown).start()
server.serve_forever()
