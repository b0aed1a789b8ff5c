// Builds resources/emoji-data.json from the pinned gemoji and emojilib packages, and the
// emoji names in every other language from CLDR's annotations (locales.mjs).
//
// One record per gemoji name, so every alias is its own trigger ("+1" and "thumbsup" both
// reach the thumbs-up sign). Records keep gemoji's order, and an emoji's aliases keep theirs:
// the file order breaks ties in search, so the most familiar shortcodes stay in front.

import {mkdirSync, rmSync, writeFileSync} from 'node:fs'
import {createRequire} from 'node:module'
import {fileURLToPath} from 'node:url'
import {gemoji} from 'gemoji'
import {annotatedLocales, formatLocale, resolvedAnnotations} from './locales.mjs'

const require = createRequire(import.meta.url)
const emojilib = require('emojilib')
const unicodeEmoji = require('unicode-emoji-json/data-by-emoji.json')

const outputPath = fileURLToPath(
  new URL('../../resources/emoji-data.json', import.meta.url)
)
const skinTonePath = fileURLToPath(new URL('../../src/data/SkinTones.inc', import.meta.url))
const namesFolder = fileURLToPath(new URL('../../resources/emoji-names/', import.meta.url))

// Shortcodes that gemoji gives to an emoji other than the one people mean by them: ":ok" is
// the OK hand to nearly everyone, gemoji's OK button keeps "ok_button".
const SHORTCODE_OWNERS = {
  '🆗': ['ok_button'],
  '👌': ['ok', 'ok_hand'],
}

// emojilib writes multi-word keywords as "thumbs_up" and gemoji as "life preserver"; both
// spellings (and any case) count as the same word when deciding what is a duplicate.
export function wordKey(word) {
  return word.trim().toLowerCase().replace(/[\s_]+/g, '_')
}

// Variation selectors differ between the two sources for a few symbols; match without them.
function bareEmoji(emoji) {
  return emoji.replace(/\uFE0F/g, '')
}

function emojilibIndex() {
  const index = new Map()
  for (const [emoji, words] of Object.entries(emojilib)) {
    index.set(bareEmoji(emoji), words)
  }
  return index
}

// A flag answers to its region's ISO code: "de" and "flag_de" for the German flag.
export function regionTags(emoji) {
  const letters = [...emoji].map((c) => c.codePointAt(0) - 0x1f1e6)
  if (letters.length !== 2 || letters.some((n) => n < 0 || n > 25)) return []
  const code = letters.map((n) => String.fromCharCode(97 + n)).join('')
  return [`flag_${code}`, code]
}

// Gemoji's tags first (short, hand-picked), then emojilib's broader words; each word once,
// in its first spelling, and never the trigger itself (the trigger already matches better).
export function keywordsFor(trigger, tags, libraryWords) {
  const seen = new Set([wordKey(trigger)])
  const keywords = []
  for (const word of [...tags, ...libraryWords]) {
    const key = wordKey(word)
    if (key === '' || seen.has(key)) continue
    seen.add(key)
    keywords.push(word.trim())
  }
  return keywords
}

function buildRecords(stats) {
  const index = emojilibIndex()
  const triggers = new Set()
  const records = []
  for (const entry of gemoji) {
    const libraryWords = index.get(bareEmoji(entry.emoji))
    if (!libraryWords) stats.withoutLibraryWords.push(entry.names[0])
    const tags = [...regionTags(entry.emoji), ...entry.tags]
    for (const trigger of SHORTCODE_OWNERS[entry.emoji] ?? entry.names) {
      if (triggers.has(trigger)) throw new Error(`gemoji repeats the name ${trigger}`)
      triggers.add(trigger)
      records.push({
        name: entry.description,
        trigger,
        replacement: entry.emoji,
        keywords: keywordsFor(trigger, tags, libraryWords ?? []),
        // The tags come first; the search ranks a hit on a later, broader word lower.
        tagCount: keywordsFor(trigger, tags, []).length,
        category: entry.category,
      })
    }
  }
  return records
}

// One record a line keeps diffs between package versions readable.
export function formatRecords(records) {
  return '[\n' + records.map((record) => JSON.stringify(record)).join(',\n') + '\n]\n'
}

// The emoji that Unicode lists with skin-tone forms, without variation selectors, in Unicode's
// order. Gemoji carries no such mark, so it comes from Unicode's own list; families are not on
// it although they are made of people who each take a tone on their own.
export function skinToneEmoji(byEmoji) {
  const entries = []
  for (const [emoji, data] of Object.entries(byEmoji)) {
    if (data.skin_tone_support) entries.push({emoji: bareEmoji(emoji), name: data.name})
  }
  // The app puts the tone after the first person of a sequence, so that person must be a base.
  const bases = new Set(entries.map((entry) => entry.emoji))
  for (const {emoji} of entries) {
    const first = String.fromCodePoint(emoji.codePointAt(0))
    if (!bases.has(first)) throw new Error(`${emoji} takes a tone but its first code point does not`)
  }
  return entries
}

const hex = (emoji) => [...emoji].map((c) => c.codePointAt(0).toString(16).toUpperCase().padStart(8, '0'))

// A C++ initializer list, one emoji a line, that src/data/SkinTones.cpp includes.
export function formatSkinToneTable(entries) {
  const lines = entries.map(({emoji, name}) => {
    const literal = hex(emoji).map((digits) => `\\U${digits}`).join('')
    return `    U"${literal}", // ${name}`
  })
  return (
    '// Generated by tools/emoji/generate.mjs from unicode-emoji-json; do not edit.\n' +
    '// Emoji that take a skin tone, without variation selectors.\n' +
    lines.join('\n') +
    '\n'
  )
}

// One file per locale, for the emoji of the data file; files of locales no longer annotated go.
function writeLocales(records) {
  const emojiList = [...new Set(records.map((record) => record.replacement))]
  rmSync(namesFolder, {recursive: true, force: true})
  mkdirSync(namesFolder, {recursive: true})
  const written = []
  for (const locale of annotatedLocales()) {
    const text = formatLocale(locale, resolvedAnnotations(locale), emojiList)
    if (text === null) continue
    writeFileSync(`${namesFolder}${locale}.tsv`, text, 'utf8')
    written.push(locale)
  }
  console.log(`emoji names in ${written.length} locales written to ${namesFolder}: ${written.join(' ')}`)
}

function main() {
  const stats = {withoutLibraryWords: []}
  const records = buildRecords(stats)
  writeFileSync(outputPath, formatRecords(records), 'utf8')
  console.log(`${records.length} records from ${gemoji.length} emoji written to ${outputPath}`)
  writeLocales(records)
  const toned = skinToneEmoji(unicodeEmoji)
  writeFileSync(skinTonePath, formatSkinToneTable(toned), 'utf8')
  console.log(`${toned.length} emoji that take a skin tone written to ${skinTonePath}`)
  if (stats.withoutLibraryWords.length > 0) {
    console.log(`without emojilib keywords: ${stats.withoutLibraryWords.join(', ')}`)
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) main()
