// Run with `node --test` in this folder (after `npm ci`).

import assert from 'node:assert/strict'
import {test} from 'node:test'
import {emojiRules, kaomojiRules, validateDocument} from './check.mjs'
import {formatRecords, formatSkinToneTable, keywordsFor, skinToneEmoji} from './generate.mjs'

test('keywords: tags first, each word once whatever its spelling, never the trigger', () => {
  const cases = [
    // [trigger, tags, emojilib words, expected]
    ['+1', ['approve', 'ok'], ['thumbs_up', '+1', 'ok', 'OK', 'yes'],
      ['approve', 'ok', 'thumbs_up', 'yes']],
    ['sweat_smile', ['hot'], ['sweat smile', 'Sweat_Smile', 'hot', 'face'], ['hot', 'face']],
    ['ring_buoy', ['life preserver'], ['life_preserver', 'float'], ['life preserver', 'float']],
    ['x', [], [], []],
  ]
  for (const [trigger, tags, words, expected] of cases) {
    assert.deepEqual(keywordsFor(trigger, tags, words), expected, trigger)
  }
})

const record = (fields = {}) => ({
  name: 'grinning face',
  trigger: 'grinning',
  replacement: '😀',
  keywords: ['smile'],
  category: 'Smileys & Emotion',
  ...fields,
})

const bytes = (text) => Buffer.from(text, 'utf8')
const documentOf = (...records) => bytes(formatRecords(records))

test('the generated layout reads back unchanged, non-ASCII unescaped', () => {
  const records = [record(), record({trigger: 'shrugging', replacement: '¯\\_(ツ)_/¯', keywords: []})]
  const text = formatRecords(records)
  assert.deepEqual(JSON.parse(text), records)
  assert.ok(text.includes('😀') && text.includes('ツ'))
  assert.deepEqual(validateDocument(bytes(text), emojiRules).errors, [])
})

test('a faulty document is refused as a whole', () => {
  const {keywords, ...withoutKeywords} = record()
  const cases = [
    ['not json', bytes('[{"name": "x",'), /not UTF-8 JSON/],
    ['bad UTF-8', Buffer.from([0x5b, 0xff, 0x5d]), /not UTF-8 JSON/],
    ['object at the top', bytes('{}'), /top level is not an array/],
    ['missing keywords', documentOf(withoutKeywords), /lacks "keywords"/],
    ['keyword of wrong type', documentOf(record({keywords: ['a', 1]})), /"keywords" is not/],
    ['number as name', documentOf(record({name: 3})), /"name" is not a string/],
    ['lone surrogate', bytes('[' + JSON.stringify(record()).replace('😀', '\\ud83d') + ']'), /surrogate/],
    ['repeated trigger', documentOf(record(), record()), /repeats trigger/],
    ['untypable trigger', documentOf(record({trigger: 'thumbs up'})), /cannot be typed/],
    ['overlong trigger', documentOf(record({trigger: 'a'.repeat(65)})), /too long/],
    ['empty replacement', documentOf(record({replacement: ''})), /replacement is empty/],
    ['padded replacement', documentOf(record({replacement: '(^_^) '})), /white space/],
  ]
  for (const [label, input, expected] of cases) {
    const result = validateDocument(input, emojiRules)
    assert.equal(result.records.length, 0, label)
    assert.match(result.errors.join('\n'), expected, label)
  }
})

test('kaomoji triggers are plain ASCII and stay apart from emoji triggers', () => {
  const rules = kaomojiRules([record({trigger: 'shrug'})])
  const kaomoji = (trigger) => record({trigger, replacement: '¯\\_(ツ)_/¯', category: 'Kaomoji'})
  assert.deepEqual(validateDocument(documentOf(kaomoji('shrugging')), rules).errors, [])
  assert.match(validateDocument(documentOf(kaomoji('shrug')), rules).errors[0], /also an emoji/)
  assert.match(validateDocument(documentOf(kaomoji('Shrug')), rules).errors[0], /cannot be typed/)
  assert.match(validateDocument(documentOf(kaomoji('table-flip')), rules).errors[0], /cannot be typed/)
})

test('the skin-tone table lists toned emoji without variation selectors, as C++ literals', () => {
  const byEmoji = {
    '✌️': {name: 'victory hand', skin_tone_support: true},
    '🚀': {name: 'rocket', skin_tone_support: false},
    '🧑': {name: 'person', skin_tone_support: true},
    '🧑‍💻': {name: 'technologist', skin_tone_support: true},
  }
  const entries = skinToneEmoji(byEmoji)
  assert.deepEqual(entries.map((entry) => entry.emoji), ['✌', '🧑', '🧑\u200D💻'])
  const lines = formatSkinToneTable(entries).split('\n')
  assert.ok(lines.includes('    U"\\U0000270C", // victory hand'))
  assert.ok(lines.includes('    U"\\U0001F9D1\\U0000200D\\U0001F4BB", // technologist'))
  // A sequence whose first person takes no tone has nowhere for the tone to go.
  assert.throws(() => skinToneEmoji({'🧑‍💻': {name: 'technologist', skin_tone_support: true}}), /first code point/)
})
