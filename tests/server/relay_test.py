#!/usr/bin/env python3
"""The relay from the outside: starts stovenic-server on 127.0.0.1 and talks to it through raw
sockets (the WebSocket handshake and frames written by hand), so every byte is the test's own.
Each bad client gets its clear refusal and the rest of its room plays on.
    relay_test.py SERVER_BINARY [THREADS]    with threads, joiners cross between them"""
import base64
import os
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest

SERVER = None
PORT = None
VERSION = 1
T = dict(RoomCreated=1, Joined=2, Refused=3, Start=4, Input=5, Hash=6, SeatReplaced=7, End=8,
         Ping=9, Pong=10, Seats=11)
R = dict(UnknownRoom=1, RoomFull=2, WrongVersion=3, Malformed=4, TooLarge=5, OutOfWindow=6,
         TooFast=7, HashMismatch=8, BadSeatCount=9, Silent=10)


def message(kind, payload):
    return bytes([VERSION, T[kind]]) + struct.pack('<H', len(payload)) + payload


def input_message(seat, frame, x=10, y=-10, buttons=1):
    return message('Input', struct.pack('<BIbbB', seat, frame, x, y, buttons))


class Client:
    """A WebSocket client over a plain socket, on 127.0.0.1 only."""

    def __init__(self, path):
        self.sock = socket.create_connection(('127.0.0.1', PORT), timeout=3)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f'GET {path} HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n'
                           f'Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n'
                           'Sec-WebSocket-Version: 13\r\n\r\n').encode())
        head = b''
        while b'\r\n\r\n' not in head:
            chunk = self.sock.recv(1)
            if not chunk:
                raise ConnectionError('closed during the handshake')
            head += chunk
        assert head.startswith(b'HTTP/1.1 101'), head
        self.close_code = None
        self.close_text = ''

    def send_frame(self, payload, opcode=2):
        mask = os.urandom(4)
        n = len(payload)
        header = bytes([0x80 | opcode])
        if n < 126:
            header += bytes([0x80 | n])
        elif n < 65536:
            header += bytes([0x80 | 126]) + struct.pack('>H', n)
        else:
            header += bytes([0x80 | 127]) + struct.pack('>Q', n)
        body = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self.sock.sendall(header + mask + body)

    def _exact(self, n):
        data = b''
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                raise ConnectionError('closed')
            data += chunk
        return data

    def frame(self):
        """The next frame: (opcode, payload); close frames fill close_code and close_text."""
        b0, b1 = self._exact(2)
        n = b1 & 0x7f
        if n == 126:
            n = struct.unpack('>H', self._exact(2))[0]
        elif n == 127:
            n = struct.unpack('>Q', self._exact(8))[0]
        payload = self._exact(n)
        opcode = b0 & 0x0f
        if opcode == 8 and len(payload) >= 2:
            self.close_code = struct.unpack('>H', payload[:2])[0]
            self.close_text = payload[2:].decode()
        return opcode, payload

    def next(self, want=None):
        """The next protocol message as (type, payload), skipping the types not wanted."""
        while True:
            opcode, payload = self.frame()
            if opcode == 8:
                return ('closed', payload)
            if opcode != 2:
                continue
            kind = payload[1]
            if want is None or kind == T[want]:
                return (kind, payload[4:])

    def refusal(self):
        """The reason of the Refused or End message that must come next, then the close."""
        kind, payload = self.next()
        assert kind in (T['Refused'], T['End']), (kind, payload)
        opcode, _ = self.frame()
        assert opcode == 8, opcode
        return payload[0]

    def quiet_for(self, seconds):
        """True when nothing arrives for that long."""
        self.sock.settimeout(seconds)
        try:
            self.sock.recv(1)
            return False
        except socket.timeout:
            return True
        finally:
            self.sock.settimeout(3)

    def close(self):
        self.sock.close()


def make_room(players):
    """The creator and joiners of a started room, and its code."""
    creator = Client(f'/new?players={players}')
    kind, payload = creator.next()
    assert kind == T['RoomCreated'], kind
    code = payload[:13].decode()
    joiners = []
    for seat in range(1, players):
        c = Client('/' + code)
        kind, payload = c.next()
        assert kind == T['Joined'] and payload[0] == seat, (kind, payload)
        joiners.append(c)
    members = [creator] + joiners
    for m in members:
        assert m.next('Start')[0] == T['Start']
    return code, members


class RelayTest(unittest.TestCase):
    def assert_room_goes_on(self, a, b, frame=0):
        a.send_frame(input_message(0, frame))
        kind, payload = b.next('Input')
        self.assertEqual(kind, T['Input'])
        self.assertEqual(struct.unpack('<BI', payload[:5]), (0, frame))

    def test_inputs_are_relayed_stamped_to_the_others_and_pings_answered(self):
        code, (a, b) = make_room(2)
        self.assertEqual(len(code), 13)
        self.assert_room_goes_on(a, b)
        b.send_frame(input_message(1, 0, 5, 6, 2))
        kind, payload = a.next('Input')
        self.assertEqual(struct.unpack('<BIbbB', payload), (1, 0, 5, 6, 2))
        a.send_frame(message('Ping', struct.pack('<I', 1234)))
        kind, payload = a.next('Pong')
        self.assertEqual(struct.unpack('<I', payload)[0], 1234)

    def test_each_bad_message_gets_its_refusal_and_the_room_goes_on(self):
        good = input_message(2, 0)
        cases = [
            ('truncated', good[:6], R['Malformed']),
            ('huge declared length', good[:2] + b'\xff\xff' + good[4:], R['Malformed']),
            ('too large', good + bytes(200), R['TooLarge']),
            ('wrong version', bytes([2]) + good[1:], R['WrongVersion']),
            ('unknown type', bytes([1, 99, 0, 0]), R['Malformed']),
            ('out of turn', input_message(2, 5), R['OutOfWindow']),
            ('another seat', input_message(0, 0), R['Malformed']),
        ]
        for what, data, reason in cases:
            with self.subTest(what):
                _, (a, b, bad) = make_room(3)
                bad.send_frame(data)
                self.assertEqual(bad.refusal(), reason)
                self.assertTrue(bad.close_text, 'the close frame says why in words')
                kind, payload = a.next('SeatReplaced')
                self.assertEqual(payload[0], 2)
                self.assert_room_goes_on(a, b)
                for c in (a, b, bad):
                    c.close()

    def test_text_and_oversized_websocket_messages_are_refused(self):
        _, (a, b, c, d) = make_room(4)
        c.send_frame(b'hello', opcode=1)
        self.assertEqual(c.refusal(), R['Malformed'])
        d.send_frame(bytes(5000))
        while d.frame()[0] != 8:  # the seat of c replaced comes first
            pass
        self.assertEqual(d.close_code, 1009)  # the WebSocket's "too big"
        self.assert_room_goes_on(a, b)

    def test_everyone_waiting_sees_who_has_joined(self):
        creator = Client('/new?players=3')
        code = creator.next()[1][:13].decode()
        self.assertEqual(creator.next('Seats')[1], bytes([0b001, 3]))
        second = Client('/' + code)
        self.assertEqual(second.next()[0], T['Joined'])
        for c in (creator, second):
            self.assertEqual(c.next()[1], bytes([0b011, 3]))
        second.close()
        self.assertEqual(creator.next()[1], bytes([0b001, 3]))
        third = Client('/' + code)
        self.assertEqual(third.next()[1], bytes([1, 3]), 'the freed seat is taken again')
        for c in (creator, third):
            self.assertEqual(c.next()[1], bytes([0b011, 3]))
        last = Client('/' + code)
        self.assertEqual(last.next()[1], bytes([2, 3]))
        for c in (creator, third, last):
            self.assertEqual(c.next()[1], bytes([0b111, 3]))
            self.assertEqual(c.next()[0], T['Start'])
        self.assert_room_goes_on(creator, third)

    def test_unknown_room_full_room_and_bad_seat_count_are_refused(self):
        self.assertEqual(Client('/0000000000000').refusal(), R['UnknownRoom'])
        self.assertEqual(Client('/not-a-code').refusal(), R['UnknownRoom'])
        self.assertEqual(Client('/new?players=5').refusal(), R['BadSeatCount'])
        code, members = make_room(4)
        fifth = Client('/' + code)
        self.assertEqual(fifth.refusal(), R['RoomFull'])
        self.assertIn('full', fifth.close_text)
        self.assert_room_goes_on(members[0], members[1])

    def test_a_flood_is_cut_off(self):
        _, (a, b, flood) = make_room(3)
        ping = message('Ping', struct.pack('<I', 1))
        flood.sock.sendall(b''.join(self._masked(ping) for _ in range(600)))
        reason = None
        for _ in range(700):
            kind, payload = flood.next()
            if kind in (T['Refused'], 'closed'):
                reason = payload[0] if kind == T['Refused'] else None
                break
        self.assertEqual(reason, R['TooFast'])
        self.assert_room_goes_on(a, b)

    @staticmethod
    def _masked(payload):
        mask = os.urandom(4)
        return bytes([0x82, 0x80 | len(payload)]) + mask + bytes(
            x ^ mask[i % 4] for i, x in enumerate(payload))

    def test_rooms_share_nothing(self):
        _, (a, b) = make_room(2)
        _, (c, d) = make_room(2)
        self.assert_room_goes_on(a, b)
        self.assertTrue(c.quiet_for(0.3) and d.quiet_for(0.1))

    def test_differing_hashes_end_the_room_for_everyone(self):
        _, (a, b) = make_room(2)
        a.send_frame(message('Hash', struct.pack('<IQ', 60, 1)))
        b.send_frame(message('Hash', struct.pack('<IQ', 60, 1)))
        a.send_frame(message('Hash', struct.pack('<IQ', 120, 2)))
        b.send_frame(message('Hash', struct.pack('<IQ', 120, 3)))
        self.assertEqual(a.refusal(), R['HashMismatch'])
        self.assertEqual(b.refusal(), R['HashMismatch'])

    def test_a_silent_player_is_replaced_and_told(self):
        _, (a, b) = make_room(2)
        a.send_frame(input_message(0, 0))
        start = time.monotonic()
        kind = None
        while time.monotonic() - start < 6:
            a.send_frame(message('Ping', struct.pack('<I', 0)))
            a.sock.settimeout(0.5)
            try:
                kind, payload = a.next('SeatReplaced')
                break
            except socket.timeout:
                continue
        self.assertEqual(kind, T['SeatReplaced'])
        self.assertEqual(struct.unpack('<BI', payload), (1, 0))
        self.assertGreater(time.monotonic() - start, 2.5)
        b.sock.settimeout(3)
        self.assertEqual(b.next('Input')[0], T['Input'])
        self.assertEqual(b.refusal(), R['Silent'])

    def test_the_web_build_is_served_and_nothing_outside_it(self):
        def get(path):
            s = socket.create_connection(('127.0.0.1', PORT), timeout=3)
            s.sendall(f'GET {path} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n'.encode())
            data = b''
            while True:
                chunk = s.recv(4096)
                if not chunk:
                    break
                data += chunk
            s.close()
            return data
        self.assertIn(b'200 OK', get('/'))
        self.assertIn(b'the page', get('/room/ABCDEFGHJKMNP'))
        self.assertIn(b'application/wasm', get('/game.wasm'))
        self.assertIn(b'application/wasm', get('/room/game.wasm'), 'what the page at a link loads')
        for path in ('/../relay_test.py', '/%2e%2e/x', '/.hidden', '/missing.js', '/sub/../index.html',
                     '/room/../.hidden', '/room/not-a-code'):
            self.assertIn(b'404', get(path), path)

    def test_the_qr_code_of_a_room_link_holds_the_code_and_the_host_only(self):
        def get(path, host='127.0.0.1:8080'):
            s = socket.create_connection(('127.0.0.1', PORT), timeout=3)
            s.sendall(f'GET {path} HTTP/1.1\r\nHost: {host}\r\n\r\n'.encode())
            data = b''
            while chunk := s.recv(4096):
                data += chunk
            s.close()
            return data
        image = get('/qr/ABCDEFGHJKMNP.svg')
        self.assertIn(b'200 OK', image)
        self.assertIn(b'image/svg+xml', image)
        self.assertIn(b'<svg', image)
        self.assertGreater(image.count(b'h1v1h-1z'), 100, 'the modules are drawn')
        def body(path):
            return get(path).split(b'\r\n\r\n')[1]
        self.assertNotEqual(body('/qr/ABCDEFGHJKMNP.svg'), body('/qr/ABCDEFGHJKMNQ.svg'))
        # A page behind an https proxy asks for its scheme's link; http is the link without one.
        self.assertEqual(body('/qr/ABCDEFGHJKMNP.svg?scheme=http'), body('/qr/ABCDEFGHJKMNP.svg'))
        self.assertNotEqual(body('/qr/ABCDEFGHJKMNP.svg?scheme=https'), body('/qr/ABCDEFGHJKMNP.svg'))
        self.assertIn(b'200 OK', get('/qr/ABCDEFGHJKMNP.svg?scheme=https'))
        for path, host in (('/qr/not-a-code.svg', '127.0.0.1'), ('/qr/ABCDEFGHJKMNP.png', '127.0.0.1'),
                           ('/qr/ABCDEFGHJKMNP.svg?scheme=ftp', '127.0.0.1'),
                           ('/qr/ABCDEFGHJKMNP.svg?scheme=HTTPS', '127.0.0.1'),
                           ('/qr/ABCDEFGHJKMNP.svg?scheme=https&x=1', '127.0.0.1'),
                           ('/qr/ABCDEFGHJKMNP.svg?scheme=javascript:alert(1)//', '127.0.0.1'),
                           ('/qr/ABCDEFGHJKMNP.svg?other=1', '127.0.0.1'),
                           ('/qr/ABCDEFGHJKMNP.svg?', '127.0.0.1'),
                           ('/qr/ABCDEFGHJKMNP?scheme=https', '127.0.0.1'),
                           ('/qr/ABCDEFGHJKMNP.svg', 'a"b<script>'), ('/qr/ABCDEFGHJKMNP.svg', 'x' * 300),
                           ('/qr/ABCDEFGHJKMNPQ.svg', '127.0.0.1'), ('/qr/.svg', '127.0.0.1')):
            self.assertIn(b'404', get(path, host), (path, host))


def main():
    global SERVER, PORT
    binary = sys.argv.pop(1)
    threads = sys.argv.pop(1) if len(sys.argv) > 1 and sys.argv[1].isdigit() else '1'
    with tempfile.TemporaryDirectory() as site:
        with open(os.path.join(site, 'index.html'), 'w') as f:
            f.write('<html>the page</html>')
        with open(os.path.join(site, 'game.wasm'), 'wb') as f:
            f.write(b'\0asm')
        with open(os.path.join(site, '.hidden'), 'w') as f:
            f.write('secret')
        SERVER = subprocess.Popen([binary, '--port', '0', '--bind', '127.0.0.1', '--site', site,
                                   '--threads', threads],
                                  stdout=subprocess.PIPE, text=True)
        try:
            line = SERVER.stdout.readline()
            PORT = int(line.rsplit(':', 1)[1])
            result = unittest.main(exit=False, verbosity=1).result
        finally:
            SERVER.terminate()
            SERVER.wait(timeout=10)
            SERVER.stdout.close()
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == '__main__':
    main()
