// Run with `node --test` in this folder (after `npm ci`).

import assert from 'node:assert/strict'
import {test} from 'node:test'
import {emojiRules, kaomojiRules, namesProblems, validateDocument} from './check.mjs'
import {formatRecords, formatSkinToneTable, keywordsFor, regionTags, skinToneEmoji} from './generate.mjs'
import {entryFor, formatLocale, parentOf, resolvedAnnotations} from './locales.mjs'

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

test('flags answer to their region code; other emoji get no code', () => {
  assert.deepEqual(regionTags('🇩🇪'), ['flag_de', 'de'])
  assert.deepEqual(regionTags('🇺🇸'), ['flag_us', 'us'])
  assert.deepEqual(regionTags('😀'), [])
  assert.deepEqual(regionTags('🏴‍☠️'), [])
})

test('a tag count must count keywords', () => {
  for (const tagCount of [-1, 2, 0.5, '1']) {
    const result = validateDocument(documentOf(record({tagCount})), emojiRules)
    assert.match(result.errors.join('\n'), /tagCount/, String(tagCount))
  }
  assert.deepEqual(validateDocument(documentOf(record({tagCount: 1})), emojiRules).errors, [])
})

test('a kaomoji trigger may not start with a word people type for an emoji', () => {
  const emoji = [
    record({name: 'party popper', trigger: 'tada', keywords: ['hooray', 'party', 'magic'], tagCount: 2}),
    record({name: 'cat face', trigger: 'cat', keywords: [], tagCount: 0}),
  ]
  const rules = kaomojiRules(emoji)
  const kaomoji = (trigger) => record({trigger, replacement: '(^_^)', category: 'Kaomoji'})
  for (const trigger of ['party', 'party_time', 'hooray', 'party_popper']) {
    assert.match(validateDocument(documentOf(kaomoji(trigger)), rules).errors[0] ?? '', /emoji word/, trigger)
  }
  // "magic" is no tag, "cat" is an emoji's own trigger, "kao_party" starts with neither.
  for (const trigger of ['magic', 'cat_happy', 'kao_party']) {
    assert.deepEqual(validateDocument(documentOf(kaomoji(trigger)), rules).errors, [], trigger)
  }
})

test('a locale inherits from its CLDR parent field by field, its own words first', () => {
  assert.equal(parentOf('de-CH'), 'de')
  assert.equal(parentOf('en-AU'), 'en-001')
  assert.equal(parentOf('zh-Hant'), null)
  assert.equal(parentOf('zh-Hant-HK'), 'zh-Hant')
  const own = (locale) => ({
    de: {'😢': {default: ['traurig'], tts: ['weinendes Gesicht']}, '👍': {default: ['Daumen'], tts: ['Daumen hoch']}},
    'de-CH': {'😢': {tts: ['weinendes Gesichtli']}},
  })[locale] ?? {}
  assert.deepEqual(resolvedAnnotations('de-CH', own), {
    '😢': {default: ['traurig'], tts: ['weinendes Gesichtli']},
    '👍': {default: ['Daumen'], tts: ['Daumen hoch']},
  })
})

test('a locale file holds one line per named emoji: emoji, name, keywords', () => {
  assert.deepEqual(entryFor({default: ['Daumen', 'daumen hoch', 'Daumen', ' gut '], tts: ['Daumen hoch']}),
    {name: 'Daumen hoch', keywords: ['Daumen', 'gut']})
  assert.equal(entryFor({default: []}), null)
  const annotations = {'❤': {default: ['Herz'], tts: ['rotes Herz']}, '😀': {default: ['froh\tlol']}}
  const text = formatLocale('de', annotations, ['❤️', '😀', '🚀'])
  assert.deepEqual(text.split('\n').slice(1), ['❤️\trotes Herz\tHerz', '😀\t\tfroh lol', ''])
  assert.equal(formatLocale('xx', {}, ['😀']), null)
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

test('a names file names built-in emoji only, each with a name or keywords', () => {
  const emoji = [record({replacement: '😀'}), record({trigger: 'star', replacement: '⭐'})]
  const problems = (text) => namesProblems(bytes(text), emoji)
  assert.deepEqual(problems('# de\n😀\tgrinsendes Gesicht\tfroh\n⭐\t\tStern\n'), [])
  assert.match(problems('😀\n')[0], /line 1 has no name/)
  assert.match(problems('# x\n🚀\tRakete\n')[0], /line 2 names "🚀"/)
  assert.match(problems('😀\t\n')[0], /neither name nor keyword/)
  assert.match(problems('😀\tx\t\n')[0], /empty keyword/)
  assert.match(namesProblems(Buffer.from([0xff]), emoji)[0], /not UTF-8/)
})
