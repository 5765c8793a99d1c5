"""pyftpdlib on one address for the loader tests: the units' login, write access to a root,
and, given a rate above 0, data connections that read no faster than that many bytes a second.
Once it listens, the port it listens on (any free one for PORT 0) is written to PORT_FILE.

Usage: pyftpd_server.py ADDRESS PORT ROOT READ_BYTES_PER_SECOND PORT_FILE
"""
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

address, port, root, rate, port_file = sys.argv[1], int(sys.argv[2]), sys.argv[3], int(sys.argv[4]), sys.argv[5]
authorizer = DummyAuthorizer()
authorizer.add_user("lantern", "mango", root, perm="elradfmw")


class DataHandler(ThrottledDTPHandler):
    read_limit = rate


class ControlHandler(FTPHandler):
    pass


ControlHandler.authorizer = authorizer
ControlHandler.dtp_handler = DataHandler
server = FTPServer((address, port), ControlHandler)
with open(port_file + ".part", "w") as announced:
    announced.write(str(server.address[1]))
os.rename(port_file + ".part", port_file)
server.serve_forever()
