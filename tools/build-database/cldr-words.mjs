// Writes the locale's own strings of the Unicode CLDR JSON packages (names of
// languages, territories and scripts, month and day names, relative date
// fields, unit patterns, list patterns, ...) as word lists of the database's
// records: one string a line, sorted, to WORDS_DIR/<iso639_3>_<Script>.cldr.txt,
// and a line per list to WORDS_DIR/sources.tsv.
//
// A string is the locale's own when it differs from the English locale's
// string at the same place and, for a locale with a parent other than root
// (nn -> no), from the parent's: the packages are resolved, so a string the
// locale does not translate is the parent's or the root's.
// Only locales of a language or a language and script (no region, no variant)
// are read; the strings of two locales of one record ("az", "az-Latn") are
// merged. Locales whose language has no record are listed with the number
// of their own strings in WORDS_DIR/../cldr/unrecorded.tsv.
//
// Usage: node cldr-words.mjs NODE_MODULES RECORDS_TSV WORDS_DIR VERSION
import fs from "node:fs"
import path from "node:path"
import { threeLetterCodes } from "./cldr-codes.mjs"

const [modules, recordsPath, wordsDir, version] = process.argv.slice(2)
const read = (file) => JSON.parse(fs.readFileSync(file, "utf8"))

const FILES = {
  "cldr-localenames-full": ["languages", "territories", "scripts", "variants", "localeDisplayNames"],
  "cldr-dates-full": ["ca-gregorian", "dateFields"],
  "cldr-units-full": ["units", "measurementSystemNames"],
  "cldr-misc-full": ["characterLabels", "listPatterns", "posix"],
}
// Patterns and formats (letters such as "MMMM" and "y" are pattern symbols,
// not words) and the identity block are not text.
const SKIPPED = /Formats$|^availableFormats$|^appendItems$|^identity$|^intervalFormats$|^dateTimeFormats/

// path -> string of one locale's files
function strings(locale) {
  const out = new Map()
  const walk = (node, where) => {
    if (typeof node === "string") {
      out.set(where, node)
      return
    }
    if (node === null || typeof node !== "object") return
    for (const key of Object.keys(node).sort()) {
      if (SKIPPED.test(key)) continue
      walk(node[key], `${where}/${key}`)
    }
  }
  for (const [pkg, files] of Object.entries(FILES)) {
    for (const file of files) {
      const full = path.join(modules, pkg, "main", locale, `${file}.json`)
      if (!fs.existsSync(full)) continue
      walk(read(full).main[locale], `${pkg}/${file}`)
    }
  }
  return out
}

// Records: iso639_3 and iso639_1 -> scripts
const records = new Set()
const byIso1 = new Map()
for (const line of fs.readFileSync(recordsPath, "utf8").split("\n").slice(1)) {
  const f = line.split("\t")
  if (f.length < 8) continue
  records.add(`${f[0]}_${f[1]}`)
  if (f[7] !== "-") byIso1.set(f[7], f[0])
}
const likely = read(path.join(modules, "cldr-core/supplemental/likelySubtags.json")).supplemental.likelySubtags
const parents = read(path.join(modules, "cldr-core/supplemental/parentLocales.json")).supplemental.parentLocales.parentLocale
const aliases = read(path.join(modules, "cldr-core/supplemental/aliases.json")).supplemental.metadata.alias.languageAlias
// Two-letter code -> its three-letter codes (lv -> lvs, fa -> pes).
const iso3Of = threeLetterCodes(aliases)

// Macrolanguage locales whose strings are those of one member with a record:
// CLDR's "no" is the Bokmål locale ("nb" inherits all of it), "ms" is Malay
// (the record of Malay in Latin and Arabic script is zlm).
const MACROLANGUAGE_LOCALES = { no: "nob", ms: "zlm" }

const english = strings("en")
const locales = fs.readdirSync(path.join(modules, "cldr-localenames-full/main"))
  .filter((l) => /^[a-z]{2,3}(-[A-Z][a-z]{3})?$/.test(l) && l !== "und" && l !== "en").sort()
const lists = new Map()  // record -> [locales, own strings]; "az" and "az-Latn" are one record
const unrecorded = new Map()  // record -> [locales, own strings]
for (const locale of locales) {
  const [language, scriptTag] = locale.split("-")
  const script = scriptTag ?? (likely[language] ?? "").split("-")[1]
  if (!script) continue
  const candidates = [MACROLANGUAGE_LOCALES[language], language.length === 3 ? language : byIso1.get(language),
    ...(iso3Of.get(language) ?? [])].filter(Boolean)
  const iso3 = candidates.find((c) => records.has(`${c}_${script}`)) ?? candidates[0] ?? language
  const parent = parents[locale] && parents[locale] !== "root" ? strings(parents[locale]) : new Map()
  const own = new Set()
  for (const [where, text] of strings(locale)) {
    if (text === english.get(where) || text === parent.get(where)) continue
    const cleaned = text.replace(/\{\d+\}/g, " ").replace(/\s+/g, " ").trim()
    if (/\p{L}/u.test(cleaned)) own.add(cleaned)
  }
  const record = `${iso3}_${script}`
  const target = records.has(record) ? lists : unrecorded
  if (!target.has(record)) target.set(record, [[], new Set()])
  const [names, all] = target.get(record)
  if (own.size > 0) names.push(locale)
  for (const text of own) all.add(text)
}
for (const [record, [names, own]] of lists) {
  if (own.size === 0) continue
  fs.writeFileSync(path.join(wordsDir, `${record}.cldr.txt`), [...own].sort().join("\n") + "\n")
  fs.appendFileSync(path.join(wordsDir, "sources.tsv"), `${record}\tcldr\tcldr-${names.join("+")}\t${version}\n`)
}
fs.writeFileSync(path.join(wordsDir, "..", "cldr", "unrecorded.tsv"), "record\tlocales\town_strings\n" +
  [...unrecorded].map(([record, [names, own]]) => `${record}\t${names.join("+")}\t${own.size}`).join("\n") + "\n")
