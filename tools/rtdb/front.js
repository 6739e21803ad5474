// The local realtime database as the game meets it. The database itself (firebase-server's REST
// interface, which keeps no rules) listens on a second port, for tests and people to read the
// whole tree; on the game's port a front checks every read and write against the publisher's
// rules with the same rules engine as the rules test, and passes on only what they allow. What
// they deny gets the realtime database's own answer: 401 and {"error" : "Permission denied"}.
// With TT_RTDB_RECORD=FILE, each write the database took is added to FILE as a line of JSON
// ({"method", "path", "body"}), so that a test can tell a write sent twice from one sent once.
//   node front.js PORT PEER_PORT RULES   (scripts/rtdb.sh starts it)
'use strict';
const fs = require('fs');
const http = require('http');
const FirebaseServer = require('firebase-server');
const targaryen = require('targaryen');

const address = '127.0.0.1';
const [port, peerPort] = process.argv.slice(2, 4).map(Number);
const rulesFile = process.argv[4];
const rules = JSON.parse(fs.readFileSync(rulesFile, 'utf8'));

// The realtime database's own bodies for a refusal.
const denied = '{\n  "error" : "Permission denied"\n}\n';
const unreadable = '{\n  "error" : "Invalid data; couldn\'t parse JSON object, array, or value."\n}\n';
const unknownMethod = '{\n  "error" : "The local database takes GET, PUT, PATCH and DELETE."\n}\n';
// Beyond what a withdrawal or an e-mail record could ever hold.
const longestBody = 1 << 20;
const recordFile = process.env.TT_RTDB_RECORD;

const peer = new FirebaseServer({port: peerPort, address, rest: true}, 'localhost.firebaseio.test',
                                {});

function answer(response, status, body) {
  response.writeHead(status, {'Content-Type': 'application/json; charset=utf-8'});
  response.end(body);
}

// The rules' verdict on a request, as the database would give it to a client without a login;
// a body that is no JSON has none.
function verdict(method, where, body, tree) {
  const database = targaryen.database(rules, tree).as(null);
  const now = Date.now();
  if (method === 'GET') {
    return database.read(where).allowed ? 'allowed' : 'denied';
  }
  if (method === 'DELETE') {
    return database.write(where, null, now).allowed ? 'allowed' : 'denied';
  }
  let value;
  try {
    value = JSON.parse(body);
  } catch (error) {
    return 'unreadable';
  }
  if (method === 'PATCH') {
    const patch = value !== null && typeof value === 'object' && !Array.isArray(value);
    return patch && database.update(where, value, now).allowed ? 'allowed' : 'denied';
  }
  return database.write(where, value, now).allowed ? 'allowed' : 'denied';
}

// Passes the request on to the database unchanged and its answer back.
function passOn(request, body, response) {
  return new Promise((done) => {
    const onward = http.request({
      host: address, port: peerPort, method: request.method, path: request.url,
      headers: {'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(body)},
    }, (reply) => {
      const parts = [];
      reply.on('data', (part) => parts.push(part));
      reply.on('end', () => {
        const taken = reply.statusCode >= 200 && reply.statusCode < 300;
        if (recordFile && taken && request.method !== 'GET') {
          const path = new URL(request.url, `http://${address}`).pathname;
          fs.appendFileSync(recordFile, JSON.stringify({method: request.method, path, body}) + '\n');
        }
        answer(response, reply.statusCode, Buffer.concat(parts));
        done();
      });
    });
    onward.on('error', (error) => {
      answer(response, 502, JSON.stringify({error: `the database did not answer: ${error.message}`}));
      done();
    });
    onward.end(body);
  });
}

async function handle(request, body, response) {
  const pathname = new URL(request.url, `http://${address}`).pathname;
  if (!pathname.endsWith('.json')) {
    return passOn(request, body, response);  // the database's own 404
  }
  if (!['GET', 'PUT', 'PATCH', 'DELETE'].includes(request.method)) {
    return answer(response, 405, unknownMethod);
  }
  const where = decodeURIComponent(pathname.slice(0, -'.json'.length))
                    .split('/').filter((part) => part !== '').join('/');
  const result = verdict(request.method, where, body, await peer.getValue());
  if (result === 'unreadable') {
    return answer(response, 400, unreadable);
  }
  if (result === 'denied') {
    return answer(response, 401, denied);
  }
  return passOn(request, body, response);
}

// One request at a time, so that each is checked against the tree it will change.
let queue = Promise.resolve();
const front = http.createServer((request, response) => {
  const parts = [];
  let size = 0;
  request.on('data', (part) => {
    size += part.length;
    if (size > longestBody) {
      request.destroy();
    } else {
      parts.push(part);
    }
  });
  request.on('end', () => {
    const body = Buffer.concat(parts).toString('utf8');
    queue = queue.then(() => handle(request, body, response)).catch((error) => {
      answer(response, 500, JSON.stringify({error: String(error)}));
    });
  });
});

function fail(error) {
  console.error(`rtdb: ${error.message}`);
  process.exit(1);
}
peer.https.on('error', fail);
front.on('error', fail);
peer.https.on('listening', () => {
  front.listen(port, address, () => {
    console.log(`rtdb: the game writes to http://${address}:${port} (the rules of ${rulesFile} hold)`);
    console.log(`rtdb: the whole tree, without the rules: http://${address}:${peerPort}/.json`);
  });
});

function end() {
  front.close();
  peer.close(() => process.exit(0));
}
process.on('SIGINT', end);
process.on('SIGTERM', end);
