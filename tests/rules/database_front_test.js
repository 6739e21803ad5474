// The local realtime database as the game meets it (scripts/rtdb.sh): over REST it answers by
// the publisher's rules, with the real database's refusal, and the database behind the rules
// shows what was kept. Run with node; TT_BUILD_DIR names the build folder the set-up installed
// the local database into. Exits 1 on the first wrong answer.
'use strict';
const childProcess = require('child_process');
const http = require('http');
const net = require('net');
const path = require('path');

const script = path.join(__dirname, '../../scripts/rtdb.sh');
const denied = '{\n  "error" : "Permission denied"\n}\n';
const key = '-OhJvKe-abcdefghijkl';
const request = {email: 'player@example.com', withdrawAmountRequest: '25', paymentmethod: 'skrill'};
const changed = Object.assign({}, request, {withdrawAmountRequest: '900'});

function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

function ask(port, method, where, value) {
  const body = value === undefined ? '' : JSON.stringify(value);
  return new Promise((resolve, reject) => {
    const asked = http.request({host: '127.0.0.1', port, method, path: where}, (reply) => {
      let text = '';
      reply.on('data', (part) => (text += part));
      reply.on('end', () => resolve({status: reply.statusCode, body: text}));
    });
    asked.on('error', reject);
    asked.end(body);
  });
}

async function untilAnswering(port, database) {
  const giveUp = Date.now() + 60000;  // node takes a moment to start; a busy machine many
  while (Date.now() < giveUp) {
    if (database.exitCode !== null) {
      throw new Error(`scripts/rtdb.sh ended at start (exit ${database.exitCode})`);
    }
    try {
      return await ask(port, 'GET', '/.json');
    } catch (notYet) {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  throw new Error('scripts/rtdb.sh did not answer within a minute');
}

async function main() {
  const port = await freePort();
  let peerPort = await freePort();
  while (peerPort === port) {
    peerPort = await freePort();
  }
  const database = childProcess.spawn('bash', [script, String(port), String(peerPort)],
                                      {stdio: ['ignore', 'pipe', 'inherit']});
  let said = '';
  database.stdout.on('data', (part) => (said += part));
  let failures = 0;
  const check = (name, holds, found) => {
    if (!holds) {
      failures += 1;
      console.log(`FAIL ${name}: found ${JSON.stringify(found)}`);
    }
  };
  try {
    const first = await untilAnswering(port, database);
    check('a read of the whole tree is denied', first.status === 401 && first.body === denied,
          first);
    check('the start names both addresses', said.includes(`http://127.0.0.1:${port}`) &&
          said.includes(`http://127.0.0.1:${peerPort}/.json`), said);

    // [name, method, path, value, status the rules give]
    const steps = [
      ['a write to an unlisted path', 'PUT', '/Other.json', {x: 'y'}, 401],
      ['a new request', 'PUT', `/UsersRequests/${key}.json`, request, 200],
      ['the same request again', 'PUT', `/UsersRequests/${key}.json`, request, 200],
      ['the stored request changed', 'PUT', `/UsersRequests/${key}.json`, changed, 401],
      ['the stored request patched', 'PATCH', `/UsersRequests/${key}.json`,
       {withdrawAmountRequest: '900'}, 401],
      ['the stored request deleted', 'DELETE', `/UsersRequests/${key}.json`, undefined, 401],
      ['a read of the requests', 'GET', '/UsersRequests.json', undefined, 401],
      ['the player e-mail', 'PUT', '/UsersRegistered/090503/Email/.json', {email: 'a@b.c'}, 200],
    ];
    for (const [name, method, where, value, status] of steps) {
      const answer = await ask(port, method, where, value);
      check(name, answer.status === status && (status !== 401 || answer.body === denied), answer);
    }
    const unreadable = await new Promise((resolve, reject) => {
      const asked = http.request({host: '127.0.0.1', port, method: 'PUT', path: '/Other.json'},
                                 (reply) => resolve(reply.statusCode));
      asked.on('error', reject);
      asked.end('{not json');
    });
    check('a body that is no JSON', unreadable === 400, unreadable);

    const kept = JSON.parse((await ask(peerPort, 'GET', '/.json')).body);
    check('behind the rules, only what they allowed', JSON.stringify(kept) === JSON.stringify({
      UsersRegistered: {'090503': {Email: {email: 'a@b.c'}}},
      UsersRequests: {[key]: {email: request.email, paymentmethod: request.paymentmethod,
                              withdrawAmountRequest: request.withdrawAmountRequest}},
    }), kept);
  } finally {
    database.kill('SIGTERM');
  }
  if (failures === 0) {
    console.log('PASS: the local database answers by the rules');
  }
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((error) => {
  console.log(`FAIL: ${error.message}`);
  process.exit(1);
});
