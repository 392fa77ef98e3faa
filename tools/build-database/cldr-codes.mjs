// Language codes of the CLDR, shared by cldr-words.mjs and speakers.mjs.

// Two-letter code -> its three-letter codes, sorted: the same language
// ("overlong") and the individual languages of a macrolanguage (lv -> lvs,
// fa -> pes), from cldr-core's supplemental aliases.json languageAlias.
export function threeLetterCodes(languageAliases) {
  const iso3Of = new Map()
  for (const [code, alias] of Object.entries(languageAliases)) {
    if (code.length === 3 && /^(overlong|macrolanguage)$/.test(alias._reason) && /^[a-z]{2,3}$/.test(alias._replacement)) {
      if (!iso3Of.has(alias._replacement)) iso3Of.set(alias._replacement, [])
      iso3Of.get(alias._replacement).push(code)
    }
  }
  for (const codes of iso3Of.values()) codes.sort()
  return iso3Of
}
