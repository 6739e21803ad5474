// The publisher's database rules (database.rules.json) against the writes the game makes and
// the writes a stranger with the database's address might try. Run with node, with the local
// database's packages on NODE_PATH (they bring the rules engine); exits 1 on the first wrong
// answer.
'use strict';
const fs = require('fs');
const path = require('path');
const targaryen = require('targaryen');

const rules = JSON.parse(fs.readFileSync(path.join(__dirname, '../../database.rules.json'), 'utf8'));
const key = '-OhJvKe-abcdefghijkl';
const request = {email: 'player@example.com', withdrawAmountRequest: '25', paymentmethod: 'skrill'};
const stored = {UsersRequests: {[key]: request}};
const withAmount = (amount) => Object.assign({}, request, {withdrawAmountRequest: amount});

// [name, data before, operation, path, value, allowed]
const cases = [
  ['a new request', {}, 'write', `UsersRequests/${key}`, request, true],
  ['a Payoneer request', {}, 'write', `UsersRequests/${key}`,
   Object.assign({}, request, {paymentmethod: 'Payoneer'}), true],
  ['the same request sent again', stored, 'write', `UsersRequests/${key}`, request, true],
  ['a stored request changed', stored, 'write', `UsersRequests/${key}`, withAmount('900'), false],
  ['a stored request deleted', stored, 'write', `UsersRequests/${key}`, null, false],
  ['a stored request patched', stored, 'update', `UsersRequests/${key}`,
   {withdrawAmountRequest: '900'}, false],
  ['every request deleted', stored, 'write', 'UsersRequests', null, false],
  ['the whole tree replaced', stored, 'write', '', {}, false],
  ['an amount below 20', {}, 'write', `UsersRequests/${key}`, withAmount('19'), false],
  ['an amount with a fraction', {}, 'write', `UsersRequests/${key}`, withAmount('20.5'), false],
  ['an amount with a leading zero', {}, 'write', `UsersRequests/${key}`, withAmount('020'), false],
  ['an amount as a number', {}, 'write', `UsersRequests/${key}`, withAmount(20), false],
  ['a large whole amount', {}, 'write', `UsersRequests/${key}`, withAmount('1000000'), true],
  ['an unknown service', {}, 'write', `UsersRequests/${key}`,
   Object.assign({}, request, {paymentmethod: 'paypal'}), false],
  ['a member too many', {}, 'write', `UsersRequests/${key}`,
   Object.assign({}, request, {note: 'x'}), false],
  ['a member missing', {}, 'write', `UsersRequests/${key}`,
   {email: 'a@b.c', withdrawAmountRequest: '20'}, false],
  ['an over-long e-mail', {}, 'write', `UsersRequests/${key}`,
   Object.assign({}, request, {email: 'a'.repeat(250) + '@b.cc'}), false],
  ['a key not made like a pushed key', {}, 'write', 'UsersRequests/mine', request, false],
  ['the player e-mail', {}, 'write', 'UsersRegistered/0905031234567/Email', {email: 'a@b.c'}, true],
  ['the e-mail of a six-digit id', {}, 'write', 'UsersRegistered/090503/Email', {email: 'a@b.c'},
   true],
  ['a newer e-mail over the old one',
   {UsersRegistered: {'090503': {Email: {email: 'old@b.c'}}}}, 'write',
   'UsersRegistered/090503/Email', {email: 'new@b.c'}, true],
  ['the e-mail deleted', {UsersRegistered: {'090503': {Email: {email: 'old@b.c'}}}}, 'write',
   'UsersRegistered/090503/Email', null, false],
  ['an e-mail under a made-up id', {}, 'write', 'UsersRegistered/abc/Email', {email: 'a@b.c'},
   false],
  ['more beside the e-mail', {}, 'write', 'UsersRegistered/090503/Email',
   {email: 'a@b.c', name: 'x'}, false],
  ['something beside the e-mail record', {}, 'write', 'UsersRegistered/090503/Name',
   {name: 'x'}, false],
  ['a write anywhere else', {}, 'write', 'Other', {x: 'y'}, false],
  ['reading the requests', stored, 'read', 'UsersRequests', undefined, false],
  ['reading an e-mail', {UsersRegistered: {'090503': {Email: {email: 'a@b.c'}}}}, 'read',
   'UsersRegistered/090503/Email', undefined, false],
];

let failures = 0;
for (const [name, data, operation, where, value, allowed] of cases) {
  const database = targaryen.database(rules, data).as(null);
  const now = Date.now();
  const result = operation === 'read' ? database.read(where)
      : operation === 'update' ? database.update(where, value, now)
      : database.write(where, value, now);
  if (result.allowed !== allowed) {
    failures += 1;
    console.log(`FAIL ${name}: expected ${allowed ? 'allowed' : 'denied'}, found ` +
                `${result.allowed ? 'allowed' : 'denied'}\n${result.info}`);
  }
}
console.log(`${cases.length - failures} of ${cases.length} rule cases hold`);
process.exit(failures === 0 ? 0 : 1);
