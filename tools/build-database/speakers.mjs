// Writes the table of speaker numbers the database builder reads with
// --speakers (tools/build-database/speakers.tsv): one line per ISO 639-3 code
// of the records, the number of people who speak the language, from the
// Unicode CLDR's territory data (cldr-core, supplemental/territoryInfo.json:
// each territory's population and the percentage of it that speaks each
// language), summed over the territories.
//
// CLDR's language codes are mapped to the records' codes this way:
// - a code the records use as it is, or as their ISO 639-1 code;
// - the macrolanguages named in MACROLANGUAGES go to the member the records
//   hold (zh -> cmn, ar -> arb, fa -> pes, ms -> zlm, ku -> kmr, no -> nob,
//   ak -> twi: Fante gets no figure of its own); Persian in Afghanistan is
//   Dari (prs), Fula in Guinea is Pular (fuf);
// - a script subtag that CLDR uses for another language with a record of its
//   own goes to that record (pa_Arab -> pnb, az_Arab -> azb); other script
//   subtags count for the language (sr_Latn -> srp, zh_Hant -> cmn);
// - otherwise CLDR's aliases of a two-letter code (et -> ekk, lv -> lvs,
//   sw -> swh, ...): the one member with a record.
// Within a territory, several CLDR codes of one record (no and nb, sr and
// sr_Latn) count once, with the largest of their figures. Codes of no record
// are left out; a record without a line gets the builder's --speaker-default.
//
// Usage: node speakers.mjs NODE_MODULES RECORDS_TSV OUTPUT_TSV
import fs from "node:fs"
import path from "node:path"
import { threeLetterCodes } from "./cldr-codes.mjs"

const [modules, recordsPath, outputPath] = process.argv.slice(2)
const read = (file) => JSON.parse(fs.readFileSync(file, "utf8"))
const supplemental = (file) => read(path.join(modules, "cldr-core/supplemental", file)).supplemental

const records = new Set()
const byIso1 = new Map()
for (const line of fs.readFileSync(recordsPath, "utf8").split("\n").slice(1)) {
  const f = line.split("\t")
  if (f.length < 8) continue
  records.add(f[0])
  if (f[7] !== "-") byIso1.set(f[7], f[0])
}
const aliases = supplemental("aliases.json").metadata.alias.languageAlias
const iso3Of = threeLetterCodes(aliases)

const MACROLANGUAGES = { zh: "cmn", ar: "arb", fa: "pes", ms: "zlm", ku: "kmr", no: "nob", ak: "twi" }
const TERRITORY_MEMBERS = { "fa/AF": "prs", "ff/GN": "fuf" }
const SCRIPT_LANGUAGES = { pa_Arab: "pnb", az_Arab: "azb" }

function recordOf(tag, territory) {
  if (SCRIPT_LANGUAGES[tag]) return SCRIPT_LANGUAGES[tag]
  const language = tag.split("_")[0]
  if (TERRITORY_MEMBERS[`${language}/${territory}`]) return TERRITORY_MEMBERS[`${language}/${territory}`]
  if (MACROLANGUAGES[language]) return MACROLANGUAGES[language]
  const candidates = [language, byIso1.get(language), ...(iso3Of.get(language) ?? [])].filter(Boolean)
  return candidates.find((c) => records.has(c))
}

const speakers = new Map()
const territories = supplemental("territoryInfo.json").territoryInfo
for (const territory of Object.keys(territories).sort()) {
  const info = territories[territory]
  const population = Number(info._population)
  const here = new Map()
  for (const [tag, figures] of Object.entries(info.languagePopulation ?? {})) {
    const record = recordOf(tag, territory)
    if (!record) continue
    const count = (population * Number(figures._populationPercent)) / 100
    here.set(record, Math.max(here.get(record) ?? 0, count))
  }
  for (const [record, count] of here) speakers.set(record, (speakers.get(record) ?? 0) + count)
}
const version = read(path.join(modules, "cldr-core/package.json")).version
const lines = [...speakers].filter(([, count]) => Math.round(count) > 0).sort(([a], [b]) => (a < b ? -1 : 1))
fs.writeFileSync(outputPath,
  `iso639_3\tspeakers\n# CLDR ${version} territoryInfo, tools/build-database/speakers.mjs\n` +
  lines.map(([record, count]) => `${record}\t${Math.round(count)}`).join("\n") + "\n")
