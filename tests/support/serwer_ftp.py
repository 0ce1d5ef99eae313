"""A real FTP server on the loopback address for the update check's tests.

Debian's pyftpdlib serves one folder to one account, passive mode included. The test picks a
behaviour: "normal"; "slow", where the reply to RETR comes half a second late; "stall", where
nothing said after a good login is ever answered. Once it listens it prints "PORT <n>", then a
line per event: "CMD <name> [<argument>]" (the password is never printed), "LOGIN <user>",
"LOGIN-FAILED <user>" and "DISCONNECT".

Usage: serwer_ftp.py FOLDER USER PASSWORD MODE
"""
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

folder, user, password, mode = sys.argv[1:5]


def say(*words):
    print(*words, flush=True)


class Handler(FTPHandler):
    def pre_process_command(self, line, cmd, arg):
        say("CMD", cmd, arg if cmd in ("USER", "RETR", "CWD", "SIZE") and arg else "")
        if mode == "stall" and self.authenticated:
            return
        if mode == "slow" and cmd == "RETR":
            self.ioloop.call_later(0.5, super().pre_process_command, line, cmd, arg)
            return
        super().pre_process_command(line, cmd, arg)

    def on_login(self, username):
        say("LOGIN", username)

    def on_login_failed(self, username, password):
        say("LOGIN-FAILED", username)

    def on_disconnect(self):
        say("DISCONNECT")


def main():
    logging.basicConfig(level=logging.ERROR)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, folder, perm="elr")
    Handler.authorizer = authorizer
    # No pause after a wrong password, so the test does not wait for it.
    Handler.auth_failed_timeout = 0
    server = FTPServer(("127.0.0.1", 0), Handler)
    say("PORT", server.socket.getsockname()[1])
    server.serve_forever()


main()
