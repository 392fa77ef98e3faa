"""The module `lexvarn` on the C library: the result object, the language
sets, wrong arguments, threads, and the same answers as lexvarn-cli."""
import concurrent.futures
import dataclasses
import os
import pickle
import subprocess
import tempfile

import pytest

import lexvarn

GERMAN = "Der schnelle braune Fuchs springt über den faulen Hund, und die Katze schläft auf dem Sofa."
ENGLISH = "The weather was lovely yesterday, so we walked along the river until the evening came."
RUSSIAN = "Вчера была прекрасная погода, и мы гуляли вдоль реки до самого вечера."


def test_recognised_result_fields():
    r = lexvarn.recognize(GERMAN, top=3)
    assert (r.status, r.iso639_3, r.name) == (lexvarn.Status.RECOGNIZED, "deu", "German")
    assert r.accuracy > 0
    assert 1 <= len(r.similar) <= 3 and all(s.iso639_3 != "deu" for s in r.similar)
    assert len(r.top) == 3 and r.top[0].iso639_3 == "deu"
    assert r.top[0].shared >= r.top[1].shared >= r.top[2].shared > 0
    assert r.family is None
    assert pickle.loads(pickle.dumps(r)) == r
    # UTF-8 bytes give the same answer as the text.
    assert lexvarn.recognize(GERMAN.encode("utf-8"), top=3) == r


@pytest.mark.parametrize("text, tag, iso639_1, iso639_3, script", [
    (GERMAN, "de", "de", "deu", "Latn"),
    (RUSSIAN, "ru", "ru", "rus", "Cyrl"),
    ("Усі люди народжуються вільними і рівними у своїй гідності та правах.", "uk", "uk", "ukr", "Cyrl"),
])
def test_identity_of_the_answer(text, tag, iso639_1, iso639_3, script):
    r = lexvarn.recognize(text, top=1)
    assert (r.tag, r.iso639_1, r.iso639_3, r.script) == (tag, iso639_1, iso639_3, script)
    assert r.top[0].tag == tag
    tags = [language.tag for language in lexvarn.languages()]
    assert len(set(tags)) == len(tags)
    serbian = [(l.tag, l.iso639_1, l.iso639_3, l.script) for l in lexvarn.languages() if l.iso639_3 == "srp"]
    assert serbian == [("sr-Cyrl", "sr", "srp", "Cyrl"), ("sr-Latn", "sr", "srp", "Latn")]


@pytest.mark.parametrize("text", ["", "   ", "12345 67890"])
def test_nothing_to_recognise(text):
    r = lexvarn.recognize(text, top=5)
    assert r.status != lexvarn.Status.RECOGNIZED
    assert (r.iso639_3, r.name, r.accuracy) == (None, None, 0)


def test_language_sets_limit_the_candidates():
    by_index = {language.index: language for language in lexvarn.languages()}
    assert len(by_index) == len(lexvarn.languages()) > 400
    assert lexvarn.recognize(RUSSIAN, languages="cyrillic").iso639_3 == "rus"
    # An English text among the Cyrillic languages cannot come out English.
    assert lexvarn.recognize(ENGLISH, languages="cyrillic").iso639_3 != "eng"
    assert lexvarn.recognize(ENGLISH, languages="popular").iso639_3 == "eng"
    assert lexvarn.recognize(ENGLISH, languages=1) == lexvarn.recognize(ENGLISH, languages="Popular")


@pytest.mark.parametrize("arguments, error", [
    ({"languages": "klingon"}, ValueError),
    ({"languages": 7}, ValueError),
    ({"top": -1}, ValueError),
    ({"top": 1.5}, ValueError),
])
def test_wrong_arguments(arguments, error):
    with pytest.raises(error):
        lexvarn.recognize(ENGLISH, **arguments)


def test_wrong_text():
    with pytest.raises(TypeError):
        lexvarn.recognize(42)
    with pytest.raises(UnicodeDecodeError):
        lexvarn.recognize(b"\xff\xfe broken")
    # A lone surrogate is malformed text, as bad UTF-8 is.
    with pytest.raises(lexvarn.LexvarnError) as error:
        lexvarn.recognize("abc \ud800 def")
    assert error.value.code == 5


def test_threads_give_the_serial_answers():
    texts = [GERMAN, ENGLISH, RUSSIAN] * 20
    serial = [lexvarn.recognize(t, top=2) for t in texts]
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        assert list(pool.map(lambda t: lexvarn.recognize(t, top=2), texts)) == serial


def cli_lines(lines, *options):
    """lexvarn-cli --lines --format tsv over lines: (iso639_3, status, accuracy, name) each (the
    encoding column left out)."""
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as file:
        file.write("\n".join(lines) + "\n")
    try:
        run = subprocess.run([os.environ["LEXVARN_CLI"], "--lines", "--format", "tsv", *options, file.name],
                             capture_output=True)
        # 1: some line was not recognised.
        assert run.returncode in (0, 1), run.stderr
        output = run.stdout.decode("utf-8")
    finally:
        os.unlink(file.name)
    # The first four columns, then confidence and reliable (before the empty error column).
    return [tuple(line.split("\t")[:4] + line.split("\t")[-3:-1]) for line in output.split("\n")[:-1]]


def as_tsv(result):
    """A result as lexvarn-cli --format tsv writes it."""
    calibrated = (f"{result.confidence:.3f}", "1" if result.reliable else "0")
    if result.status != lexvarn.Status.RECOGNIZED:
        return ("und", str(int(result.status)), str(result.accuracy), "") + calibrated
    return (result.iso639_3, "2", str(result.accuracy), result.name) + calibrated


def test_same_answers_as_the_command_line_tool():
    examples = os.path.join(os.environ["LEXVARN_SOURCE_DIR"], "Examples")
    lines = []
    for name in sorted(os.listdir(examples)):
        if name.endswith(".txt"):
            with open(os.path.join(examples, name), "rb") as file:
                data = file.read()
            try:
                text = data.decode("utf-16" if data[:2] in (b"\xff\xfe", b"\xfe\xff") else "utf-8-sig")
            except UnicodeDecodeError:
                continue  # UTF-16 without a byte-order mark
            if "\0" in text:
                continue  # the same, when its bytes happen to be valid UTF-8
            for line in text.replace("\r\n", "\n").split("\n"):
                words = line.split()
                if words:  # the whole line, its first six words and its first word
                    lines += [line, " ".join(words[:6]), words[0]]
    lines += ["", "hello", "Вот", "日本語のテキスト"]
    assert len(lines) > 60
    for options, arguments in [((), {}), (("--set", "popular"), {"languages": "popular"})]:
        assert [as_tsv(lexvarn.recognize(line, **arguments)) for line in lines] == cli_lines(lines, *options)


BOSNIAN = "Svi ljudi se rađaju slobodni i jednaki u dostojanstvu i pravima."


def as_answer(result):
    """A module-level result in the terms of a Recognizer's answer."""
    return (result.status, result.tag, result.accuracy, tuple(s.index for s in result.similar)[:3], result.family,
            result.confidence, result.reliable)


def answer_terms(answer):
    return (answer.status, answer.tag, answer.accuracy, tuple(s.index for s in answer.similar), answer.family,
            answer.confidence, answer.reliable)


def test_recognizer_gives_the_module_answers_one_by_one_and_in_batches():
    texts = [GERMAN, ENGLISH, RUSSIAN, BOSNIAN, "", "12345", "the", "日本語の文章です"] * 50
    expected = [as_answer(lexvarn.recognize(t)) for t in texts]
    recognizer = lexvarn.Recognizer()
    assert [answer_terms(recognizer.recognize(t)) for t in texts[:8]] == expected[:8]
    for threads in (1, 3):
        assert [answer_terms(a) for a in recognizer.recognize_many(texts, threads=threads)] == expected
    assert recognizer.recognize_many([]) == []
    answer = recognizer.recognize(GERMAN)
    with pytest.raises(dataclasses.FrozenInstanceError):
        answer.accuracy = 1
    assert pickle.loads(pickle.dumps(answer)) == answer


@pytest.mark.parametrize("languages, exclude, text, tags", [
    (["hr", "bs-Latn"], None, BOSNIAN, {"hr", "bs-Latn"}),
    (None, ["de"], GERMAN, None),
    (["rus"], None, RUSSIAN, {"ru"}),
    (["de", "en"], ["de"], GERMAN, {"en"}),
])
def test_chosen_candidates(languages, exclude, text, tags):
    answer = lexvarn.Recognizer(languages=languages, exclude=exclude).recognize(text)
    assert answer.status == lexvarn.Status.RECOGNIZED
    if tags is None:
        assert answer.tag != "de"
    else:
        assert answer.tag in tags
        assert all(s.tag in tags for s in answer.similar)


@pytest.mark.parametrize("arguments, error", [
    ({"languages": ["de", "xx"]}, lexvarn.UnknownLanguageError),
    ({"exclude": ["zz-Latn"]}, lexvarn.UnknownLanguageError),
    ({"languages": "de"}, TypeError),
    ({"languages": ["de"], "exclude": ["deu"]}, ValueError),
    ({"database": "/nonexistent/languages.lrdb"}, lexvarn.LexvarnError),
])
def test_recognizer_wrong_arguments(arguments, error):
    with pytest.raises(error):
        lexvarn.Recognizer(**arguments)


def test_recognizer_wrong_texts():
    recognizer = lexvarn.Recognizer()
    with pytest.raises(lexvarn.LexvarnError, match=r"text 1: .*\(byte 3\)"):
        recognizer.recognize_many(["ok", b"abc\xff"])
    with pytest.raises(TypeError):
        recognizer.recognize_many([GERMAN, 42])
    with pytest.raises(UnicodeEncodeError):
        recognizer.recognize("abc \ud800")
    with pytest.raises(ValueError):
        recognizer.recognize_many([GERMAN], threads=0)


def test_recognizer_of_a_database_file():
    data = os.path.join(os.environ["LEXVARN_SOURCE_DIR"], "tests", "data", "cli_tiny.lrdb")
    recognizer = lexvarn.Recognizer(languages=["bet"], database=data)
    assert [language.tag for language in recognizer.languages][:4] == ["alp", "bet", "gam", "del"]
    assert recognizer.recognize(RUSSIAN).tag == "bet"


def test_segments_of_a_mixed_text():
    german = ("Alle Menschen sind frei und gleich an Würde und Rechten geboren. Sie sind mit Vernunft und Gewissen "
              "begabt und sollen einander im Geist der Brüderlichkeit begegnen. ")
    russian = ("Все люди рождаются свободными и равными в своем достоинстве и правах. Они наделены разумом и совестью "
               "и должны поступать в отношении друг друга в духе братства. ")
    english = ("All human beings are born free and equal in dignity and rights. They are endowed with reason and "
               "conscience and should act towards one another in a spirit of brotherhood.")
    text = german + russian + english
    parts = lexvarn.segments(text)
    assert [p.iso639_3 for p in parts] == ["deu", "rus", "eng"]
    assert [(p.start, p.end) for p in parts] == [
        (0, len(german)), (len(german), len(german) + len(russian)), (len(german) + len(russian), len(text))]
    assert all(p.status == lexvarn.Status.RECOGNIZED and p.accuracy > 0 for p in parts)
    assert lexvarn.segments(text.encode("utf-8")) == parts
    # One language: one part, answered as recognize() answers.
    (one,) = lexvarn.segments(english)
    whole = lexvarn.recognize(english)
    assert (one.start, one.end, one.iso639_3, one.accuracy) == (0, len(english), whole.iso639_3, whole.accuracy)
    assert lexvarn.segments("") == ()
    with pytest.raises(ValueError):
        lexvarn.segments(english, languages="latin")
    # A recogniser's candidates are the only languages the parts are told
    # apart by: among German and Russian the English is answered German.
    assert lexvarn.Recognizer().segments(text) == parts
    chosen = lexvarn.Recognizer(languages=["de", "ru"]).segments(text.encode("utf-8"))
    assert [p.iso639_3 for p in chosen] == ["deu", "rus", "deu"]
    assert chosen[-1].end == len(text)
    (whole,) = lexvarn.Recognizer(exclude=["de", "en"], languages=["ru", "de"]).segments(text)
    assert (whole.iso639_3, whole.end) == ("rus", len(text))


def invented_text(words, seed):
    """Text of an invented language: words of two to four syllables picked by a fixed sequence."""
    syllables = ["kwa", "lo", "mi", "tsu", "nex", "rao", "shi", "pyo", "vu", "zet", "qil", "ju"]
    state, out = seed, []
    def pick(n):
        nonlocal state
        state = (state * 1664525 + 1013904223) % 2**32
        return (state >> 8) % n
    for w in range(words):
        out.append("".join(syllables[pick(12)] for _ in range(2 + pick(3))) + ("." if w % 12 == 11 else ""))
    return " ".join(out)


def test_recognizer_with_a_user_database(tmp_path, monkeypatch):
    sample = tmp_path / "sample.txt"
    sample.write_text(invented_text(3000, 1), encoding="utf-8")
    user = tmp_path / "lexvarn" / "added-languages.lrdb"
    run = subprocess.run([os.environ["LEXVARN_CLI"], "--user-database", str(user), "--add-language", "Kwalomian",
                          "--iso", "qaa", str(sample)], capture_output=True)
    assert run.returncode == 0, run.stderr
    builtin = lexvarn.Recognizer()
    recognizer = lexvarn.Recognizer(user_database=user)
    assert recognizer.user_database_error is None
    assert len(recognizer.languages) == len(builtin.languages) + 1
    assert [(l.name, l.tag) for l in recognizer.added_languages] == [("Kwalomian", "qaa")]
    assert recognizer.recognize(invented_text(30, 2)).tag == "qaa"
    # The built-in answer stays; only languages of equal score may trade places
    # among the similar ones, since the ranking's order of equal scores
    # depends on how many candidates it sorts.
    with_added, alone = answer_terms(recognizer.recognize(GERMAN)), answer_terms(builtin.recognize(GERMAN))
    assert with_added[:3] + with_added[4:] == alone[:3] + alone[4:]
    assert len(with_added[3]) == len(alone[3])
    monkeypatch.setenv("XDG_DATA_HOME", str(tmp_path))
    assert len(lexvarn.Recognizer(user_database=True).added_languages) == 1

    damaged = tmp_path / "damaged.lrdb"
    damaged.write_bytes(b"\x03\x00\x09")
    with pytest.warns(RuntimeWarning, match="byte offset"):
        left_out = lexvarn.Recognizer(user_database=damaged)
    assert str(damaged) in left_out.user_database_error
    assert left_out.languages == builtin.languages
    with pytest.raises(ValueError):
        lexvarn.Recognizer(database=str(user), user_database=user)
