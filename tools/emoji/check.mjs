// Validates resources/emoji-data.json and resources/kaomoji-data.json and prints their counts.
//
// The program refuses a whole data file over one bad record, so a slip here would cost the
// user every built-in entry of that file. Beyond the record shape this also checks what the
// program cannot repair: triggers that cannot be typed, repeated triggers (their identifiers
// would clash) and kaomoji triggers that repeat an emoji trigger (usage counts are kept per
// trigger, so the two entries would share one count and the kaomoji would never rank first),
// and kaomoji triggers that start with a word people type for an emoji (a tag, or the start of
// an emoji's name) that is no emoji's trigger: the trigger would outrank that emoji.
//
// It also checks the names in other languages, resources/emoji-names/*.tsv: every line an emoji
// of the emoji file, a name and keywords, none of them empty but the name.
//
// Usage: node check.mjs [emoji-file kaomoji-file]

import {readdirSync, readFileSync} from 'node:fs'
import {dirname} from 'node:path'
import {fileURLToPath} from 'node:url'

const MAX_TRIGGER_LENGTH = 64 // the longest query the trigger detector accumulates

const MEMBERS = [
  ['name', 'string'],
  ['trigger', 'string'],
  ['replacement', 'string'],
  ['keywords', 'array of strings'],
  ['category', 'string'],
]

const graphemes = new Intl.Segmenter('en', {granularity: 'grapheme'})

function graphemeCount(text) {
  return [...graphemes.segment(text)].length
}

function hasType(value, type) {
  if (type === 'string') return typeof value === 'string'
  return Array.isArray(value) && value.every((item) => typeof item === 'string')
}

function strings(record) {
  return [record.name, record.trigger, record.replacement, record.category, ...record.keywords]
}

// Letters, marks, numbers, "_", "-" and "+" are what the trigger detector lets into a query.
const TYPABLE_TRIGGER = /^[\p{L}\p{M}\p{N}_+-]+$/u
const PLAIN_TRIGGER = /^[a-z0-9_]+$/

function recordProblems(record, rules) {
  if (record === null || typeof record !== 'object' || Array.isArray(record)) {
    return ['is not an object']
  }
  const problems = []
  for (const [key, type] of MEMBERS) {
    if (!(key in record)) problems.push(`lacks "${key}"`)
    else if (!hasType(record[key], type)) problems.push(`"${key}" is not a ${type}`)
  }
  if (problems.length > 0) return problems
  if (strings(record).some((text) => !text.isWellFormed())) {
    problems.push('holds a lone surrogate')
  }
  const {trigger} = record
  if (!rules.triggerPattern.test(trigger)) problems.push(`trigger "${trigger}" cannot be typed`)
  if (graphemeCount(trigger) > MAX_TRIGGER_LENGTH) problems.push('trigger is too long to type')
  if (record.replacement === '') problems.push('replacement is empty')
  else if (record.replacement.trim() !== record.replacement) {
    problems.push('replacement starts or ends with white space')
  }
  if (record.name.trim() === '') problems.push('name is empty')
  if (record.keywords.some((word) => word.trim() === '')) problems.push('has an empty keyword')
  if ('tagCount' in record) {
    const {tagCount} = record
    if (!Number.isInteger(tagCount) || tagCount < 0 || tagCount > record.keywords.length) {
      problems.push('"tagCount" is not a count of its keywords')
    }
  }
  return problems
}

function decode(bytes) {
  const text = new TextDecoder('utf-8', {fatal: true}).decode(bytes)
  return JSON.parse(text)
}

// Returns {records, errors}; records is empty whenever the document as a whole is unusable.
export function validateDocument(bytes, rules) {
  let document
  try {
    document = decode(bytes)
  } catch (error) {
    return {records: [], errors: [`not UTF-8 JSON: ${error.message}`]}
  }
  if (!Array.isArray(document)) return {records: [], errors: ['top level is not an array']}
  const errors = []
  const seen = new Set()
  document.forEach((record, index) => {
    const problems = recordProblems(record, rules)
    if (problems.length === 0) {
      if (seen.has(record.trigger)) problems.push(`repeats trigger "${record.trigger}"`)
      if (rules.reservedTriggers?.has(record.trigger)) {
        problems.push(`trigger "${record.trigger}" is also an emoji trigger`)
      }
      const shadowed = rules.emojiWords?.find((word) => record.trigger.startsWith(word))
      if (shadowed) problems.push(`trigger "${record.trigger}" starts with the emoji word "${shadowed}"`)
      seen.add(record.trigger)
    }
    for (const problem of problems) errors.push(`record ${index + 1} ${problem}`)
  })
  return {records: errors.length === 0 ? document : [], errors}
}

export const emojiRules = {triggerPattern: TYPABLE_TRIGGER}

// The words a user types to reach an emoji, written as triggers are: its tags, the first word
// of its name and its whole name, three letters or more (region codes are left out: "sh"
// would rule out every kaomoji that starts with it). Words that are emoji triggers too are
// left out, since that emoji then wins by its trigger.
export function emojiWords(emojiRecords) {
  const asTrigger = (text) => text.toLowerCase().replace(/\s+/g, '_')
  const triggers = new Set(emojiRecords.map((record) => record.trigger))
  const words = new Set()
  for (const record of emojiRecords) {
    for (const tag of record.keywords.slice(0, record.tagCount ?? 0)) words.add(asTrigger(tag))
    words.add(asTrigger(record.name.split(/\s/)[0].replace(/:$/, '')))
    words.add(asTrigger(record.name))
  }
  return [...words].filter((word) => word.length >= 3 && !triggers.has(word))
}

export function kaomojiRules(emojiRecords) {
  return {
    triggerPattern: PLAIN_TRIGGER,
    reservedTriggers: new Set(emojiRecords.map((record) => record.trigger)),
    emojiWords: emojiWords(emojiRecords),
  }
}

// The problems of one names file, by line.
export function namesProblems(bytes, emojiRecords) {
  let text
  try {
    text = new TextDecoder('utf-8', {fatal: true}).decode(bytes)
  } catch (error) {
    return [`not UTF-8: ${error.message}`]
  }
  const known = new Set(emojiRecords.map((record) => record.replacement))
  const problems = []
  text.split('\n').forEach((line, index) => {
    if (line === '' || line.startsWith('#')) return
    const [emoji, name, ...keywords] = line.split('\t')
    const at = `line ${index + 1}`
    if (name === undefined) problems.push(`${at} has no name field`)
    else if (!known.has(emoji)) problems.push(`${at} names "${emoji}", which is no built-in emoji`)
    else if (name === '' && keywords.length === 0) problems.push(`${at} holds neither name nor keyword`)
    else if (keywords.some((word) => word.trim() === '')) problems.push(`${at} has an empty keyword`)
  })
  return problems
}

function checkNames(folder, emojiRecords) {
  let good = true
  const files = readdirSync(folder).filter((name) => name.endsWith('.tsv'))
  for (const file of files) {
    const problems = namesProblems(readFileSync(`${folder}/${file}`), emojiRecords)
    if (problems.length > 0) {
      good = false
      console.log(`names: ${file} has ${problems.length} problems`)
      for (const problem of problems.slice(0, 20)) console.log(`  ${problem}`)
    }
  }
  if (good) console.log(`names: ${files.length} locales`)
  return good
}

function countBy(records, key) {
  const counts = new Map()
  for (const record of records) counts.set(record[key], (counts.get(record[key]) ?? 0) + 1)
  return counts
}

function report(label, path, result) {
  if (result.errors.length > 0) {
    console.log(`${label}: ${path} has ${result.errors.length} problems`)
    for (const error of result.errors.slice(0, 50)) console.log(`  ${error}`)
    return false
  }
  const {records} = result
  const replacements = new Set(records.map((record) => record.replacement)).size
  const keywords = records.reduce((sum, record) => sum + record.keywords.length, 0)
  console.log(`${label}: ${records.length} records, ${replacements} distinct replacements, ` +
    `${keywords} keywords`)
  for (const [category, count] of countBy(records, 'category')) {
    console.log(`  ${category}: ${count}`)
  }
  return true
}

function main() {
  const resource = (name) => fileURLToPath(new URL(`../../resources/${name}`, import.meta.url))
  const [emojiPath = resource('emoji-data.json'), kaomojiPath = resource('kaomoji-data.json')] =
    process.argv.slice(2)
  const emoji = validateDocument(readFileSync(emojiPath), emojiRules)
  const kaomoji = validateDocument(readFileSync(kaomojiPath), kaomojiRules(emoji.records))
  const emojiGood = report('emoji', emojiPath, emoji)
  const kaomojiGood = report('kaomoji', kaomojiPath, kaomoji)
  const namesGood = checkNames(dirname(emojiPath) + '/emoji-names', emoji.records)
  process.exitCode = emojiGood && kaomojiGood && namesGood ? 0 : 1
}

if (process.argv[1] === fileURLToPath(import.meta.url)) main()
