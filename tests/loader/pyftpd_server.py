"""pyftpdlib on one address for the loader tests: the units' login, write access to a root,
and, given a rate above 0, data connections that read no faster than that many bytes a second.

Usage: pyftpd_server.py ADDRESS PORT ROOT READ_BYTES_PER_SECOND
"""
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

address, port, root, rate = sys.argv[1], int(sys.argv[2]), sys.argv[3], int(sys.argv[4])
authorizer = DummyAuthorizer()
authorizer.add_user("lantern", "mango", root, perm="elradfmw")


class DataHandler(ThrottledDTPHandler):
    read_limit = rate


class ControlHandler(FTPHandler):
    pass


ControlHandler.authorizer = authorizer
ControlHandler.dtp_handler = DataHandler
FTPServer((address, port), ControlHandler).serve_forever()
