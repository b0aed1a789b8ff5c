// Builds resources/emoji-data.json from the pinned gemoji and emojilib packages.
//
// One record per gemoji name, so every alias is its own trigger ("+1" and "thumbsup" both
// reach the thumbs-up sign). Records keep gemoji's order, and an emoji's aliases keep theirs:
// the file order breaks ties in search, so the most familiar shortcodes stay in front.

import {writeFileSync} from 'node:fs'
import {createRequire} from 'node:module'
import {fileURLToPath} from 'node:url'
import {gemoji} from 'gemoji'

const require = createRequire(import.meta.url)
const emojilib = require('emojilib')

const outputPath = fileURLToPath(
  new URL('../../resources/emoji-data.json', import.meta.url)
)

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
    for (const trigger of entry.names) {
      if (triggers.has(trigger)) throw new Error(`gemoji repeats the name ${trigger}`)
      triggers.add(trigger)
      records.push({
        name: entry.description,
        trigger,
        replacement: entry.emoji,
        keywords: keywordsFor(trigger, entry.tags, libraryWords ?? []),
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

function main() {
  const stats = {withoutLibraryWords: []}
  const records = buildRecords(stats)
  writeFileSync(outputPath, formatRecords(records), 'utf8')
  console.log(`${records.length} records from ${gemoji.length} emoji written to ${outputPath}`)
  if (stats.withoutLibraryWords.length > 0) {
    console.log(`without emojilib keywords: ${stats.withoutLibraryWords.join(', ')}`)
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) main()
