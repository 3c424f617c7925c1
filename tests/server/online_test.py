#!/usr/bin/env python3
"""Games across devices from end to end: starts stovenic-server on 127.0.0.1 and simulator
clients that make and join a room, each with the bot on its chef, paced at three times real
time. Both play the same frames to the same state hash; a client killed mid-level is played by
the bot on the other; an unknown code or a closed port is one clear line and a failure.
    online_test.py SERVER_BINARY SIM_BINARY"""
import json
import os
import re
import select
import signal
import socket
import subprocess
import sys
import time
import unittest

SERVER = None
SIM = None
PORT = None
TIMEOUT = 60  # seconds any one client may take


def sim(*args):
    return subprocess.Popen([SIM, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True)


def room_code(creator):
    """Reads the creator's output up to its RoomCreated event; the lines read and the code."""
    lines = []
    end = time.monotonic() + 20
    while time.monotonic() < end:
        ready, _, _ = select.select([creator.stdout], [], [], max(0.0, end - time.monotonic()))
        if not ready:
            break
        line = creator.stdout.readline()
        if not line:
            break
        lines.append(line)
        m = re.search(r'EVENT RoomCreated ([0-9A-Z]{13})$', line.strip())
        if m:
            return lines, m.group(1)
    raise AssertionError('no RoomCreated from the creator: ' + ''.join(lines))


def stop(client):
    if client.poll() is None:
        client.kill()
    client.communicate()


def finish(client):
    out, err = client.communicate(timeout=TIMEOUT)
    return client.returncode, out, err


def summary(out):
    return json.loads(out.strip().splitlines()[-1])


def free_closed_port():
    s = socket.socket()
    s.bind(('127.0.0.1', 0))
    port = s.getsockname()[1]
    s.close()
    return port


class OnlineTest(unittest.TestCase):
    def url(self, path):
        return f'ws://127.0.0.1:{PORT}/{path}'

    def start_pair(self, seconds, creator_args=()):
        creator = sim('--connect', self.url('new'), '--players', '2', '--bot-chef', '1',
                      '--summary', '--seconds', str(seconds), '--speed', '3', *creator_args)
        self.addCleanup(stop, creator)
        head, code = room_code(creator)
        joiner = sim('--connect', self.url(code), '--bot-chef', '2', '--summary', '--seconds',
                     str(seconds), '--speed', '3')
        self.addCleanup(stop, joiner)
        return creator, head, joiner

    def test_two_clients_play_the_same_frames_to_the_same_hash(self):
        creator, _, joiner = self.start_pair(12)
        code_a, out_a, err_a = finish(creator)
        code_b, out_b, err_b = finish(joiner)
        self.assertEqual((code_a, code_b), (0, 0), err_a + err_b)
        a, b = summary(out_a), summary(out_b)
        self.assertEqual(a['frames'], 720)
        self.assertEqual(b['frames'], 720)
        self.assertEqual(a['state_hash'], b['state_hash'])

    def test_the_bot_plays_the_chef_of_a_client_that_is_killed(self):
        creator, head, joiner = self.start_pair(20, ('--trace',))
        time.sleep(2.5)  # about 7 s of play
        self.assertIsNone(joiner.poll(), 'the joiner ended early')
        joiner.send_signal(signal.SIGKILL)
        joiner.wait(timeout=TIMEOUT)
        code, out, err = finish(creator)
        self.assertEqual(code, 0, err)
        out = ''.join(head) + out
        replaced = re.search(r'^\d+ \S+ EVENT SeatReplaced P2 (\d+)$', out, re.M)
        self.assertIsNotNone(replaced, out)
        since = int(replaced.group(1))
        presses = [int(m.group(1)) for m in re.finditer(r'^(\d+) \S+ EVENT Action P2 ', out, re.M)]
        self.assertTrue(any(frame > since for frame in presses),
                        'the bot never pressed for the second chef')
        self.assertEqual(summary(out)['frames'], 1200)

    def test_an_unknown_code_is_one_clear_line_and_exit_one(self):
        client = sim('--connect', self.url('ABCDEFGHJKMNP'), '--bot-chef', '2', '--summary')
        code, out, err = finish(client)
        self.assertEqual(code, 1)
        self.assertEqual(err, 'stovenic-sim: There is no room with that code.\n')

    def test_a_closed_port_is_one_clear_line_and_a_failure(self):
        port = free_closed_port()
        client = sim('--connect', f'ws://127.0.0.1:{port}/new', '--bot-chef', '1')
        code, out, err = finish(client)
        self.assertNotEqual(code, 0)
        self.assertEqual(len(err.splitlines()), 1, err)
        self.assertIn('cannot connect to 127.0.0.1:', err)


def main():
    global SERVER, SIM, PORT
    SERVER, SIM = sys.argv[1], sys.argv[2]
    server = subprocess.Popen([SERVER, '--port', '0', '--bind', '127.0.0.1'],
                              stdout=subprocess.PIPE, text=True)
    try:
        ready, _, _ = select.select([server.stdout], [], [], 10)
        line = server.stdout.readline() if ready else ''
        m = re.search(r'listening on 127\.0\.0\.1:(\d+)', line)
        if not m:
            raise SystemExit('the relay did not start: ' + line)
        PORT = int(m.group(1))
        result = unittest.main(argv=[sys.argv[0]], exit=False, verbosity=2).result
    finally:
        server.send_signal(signal.SIGTERM)
        try:
            server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            server.kill()
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == '__main__':
    main()
