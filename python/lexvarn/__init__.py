"""Tells which natural language a text is written in.

    >>> import lexvarn
    >>> r = lexvarn.recognize("Der schnelle braune Fuchs springt über den faulen Hund")
    >>> r.status, r.iso639_3, r.name
    (<Status.RECOGNIZED: 2>, 'deu', 'German')

The module calls the C library liblexvarn (through ctypes) with the language
database built into it. Recognitions may run in several threads at once; the
results are plain, picklable objects, so they travel between processes (for
instance the workers of a Dask cluster).
"""

import ctypes
import enum
import os
import sys
import threading
import warnings
from typing import NamedTuple, Optional, Tuple, Union

__all__ = ["recognize", "segments", "Segment", "languages", "Result", "Language", "TopEntry", "Status", "LexvarnError"]


class Status(enum.IntEnum):
    """What a recognition found (the tool's status numbers)."""

    NOT_RECOGNIZED = 1
    RECOGNIZED = 2
    FAMILY = 3  # only the script family: the best languages tie


class Language(NamedTuple):
    index: int
    iso639_3: str  # "" when the database does not know it
    name: str
    tag: str = ""  # BCP 47 ("de", "sr-Latn", "zh-Hans"), unique in the database
    iso639_1: str = ""  # "" when the language has none
    script: str = ""  # ISO 15924 ("Latn")


class TopEntry(NamedTuple):
    iso639_3: str
    name: str
    shared: int  # n-gram codes the language shares with the text
    percent: int  # shared in percent of 1,024
    index: int
    tag: str = ""


class Result(NamedTuple):
    status: Status
    iso639_3: Optional[str]  # the recognised language, None otherwise
    name: Optional[str]
    accuracy: int  # percent, 0 unless recognised
    similar: Tuple[Language, ...]  # the most similar languages, best first
    top: Tuple[TopEntry, ...]  # the best-scoring languages, when asked for
    family: Optional[str] = None  # the script family ("Latin", ...) for FAMILY
    tag: Optional[str] = None  # the recognised language's BCP 47 tag
    iso639_1: Optional[str] = None  # its ISO 639-1 code ("" when it has none)
    script: Optional[str] = None  # its ISO 15924 script
    # How often answers like this one are right (0 to 1; 0 unless recognised):
    # measured on development texts of the same length and lead.
    confidence: float = 0.0
    reliable: bool = False  # confidence reaches the level right nine times in ten


class LexvarnError(RuntimeError):
    """A failure reported by liblexvarn."""

    def __init__(self, code: int, message: str):
        super().__init__(message)
        self.code = code


_SETS = {"all": 0, "popular": 1, "cyrillic": 2}


class Segment(NamedTuple):
    """A part of a text: text[start:end] reads as one language."""
    start: int  # characters of the text, from 0
    end: int  # the end, excluded
    status: Status
    iso639_3: Optional[str]  # the part's language, None unless RECOGNIZED
    name: Optional[str]
    accuracy: int  # percent, 0 unless recognised


class _SegmentRecord(ctypes.Structure):
    _fields_ = [("start", ctypes.c_size_t), ("length", ctypes.c_size_t), ("status", ctypes.c_int32),
                ("language", ctypes.c_int32), ("accuracy", ctypes.c_int32)]


def _library_candidates():
    explicit = os.environ.get("LEXVARN_LIBRARY")
    if explicit:
        return [explicit]
    candidates = []
    try:
        from . import _installed  # written by cmake --install

        candidates.append(os.path.normpath(os.path.join(os.path.dirname(__file__), _installed.LIBRARY)))
    except ImportError:
        pass
    candidates.append("liblexvarn.so.0")
    return candidates


def _load():
    errors = []
    for candidate in _library_candidates():
        try:
            lib = ctypes.CDLL(candidate)
            break
        except OSError as error:
            errors.append(str(error))
    else:
        raise ImportError("lexvarn: cannot load liblexvarn (" + "; ".join(errors) + ")")
    c_int, c_i32, c_char_p, c_void_p = ctypes.c_int, ctypes.c_int32, ctypes.c_char_p, ctypes.c_void_p
    signatures = {
        "lexvarn_version": (c_char_p, []),
        "lexvarn_error_message": (c_char_p, [c_int]),
        "lexvarn_open_builtin": (c_int, [ctypes.POINTER(c_void_p)]),
        "lexvarn_close": (None, [c_void_p]),
        "lexvarn_language_count": (c_i32, [c_void_p]),
        "lexvarn_language_name": (c_char_p, [c_void_p, c_i32]),
        "lexvarn_language_iso639_3": (c_char_p, [c_void_p, c_i32]),
        "lexvarn_language_tag": (c_char_p, [c_void_p, c_i32]),
        "lexvarn_language_iso639_1": (c_char_p, [c_void_p, c_i32]),
        "lexvarn_language_script": (c_char_p, [c_void_p, c_i32]),
        "lexvarn_recognize_utf16": (
            c_int, [c_void_p, ctypes.c_char_p, ctypes.c_size_t, c_int, c_i32, ctypes.POINTER(c_void_p)]),
        "lexvarn_result_free": (None, [c_void_p]),
        "lexvarn_result_status": (c_int, [c_void_p]),
        "lexvarn_result_language": (c_i32, [c_void_p]),
        "lexvarn_result_accuracy": (c_i32, [c_void_p]),
        "lexvarn_result_confidence": (ctypes.c_double, [c_void_p]),
        "lexvarn_result_reliable": (c_int, [c_void_p]),
        "lexvarn_result_family": (c_char_p, [c_void_p]),
        "lexvarn_result_similar_count": (c_i32, [c_void_p]),
        "lexvarn_result_similar": (c_i32, [c_void_p, c_i32]),
        "lexvarn_result_top_count": (c_i32, [c_void_p]),
        "lexvarn_result_top_language": (c_i32, [c_void_p, c_i32]),
        "lexvarn_result_top_shared": (c_i32, [c_void_p, c_i32]),
        "lexvarn_result_top_percent": (c_i32, [c_void_p, c_i32]),
        "lexvarn_segments": (c_int, [c_void_p, ctypes.c_char_p, ctypes.c_size_t, c_int,
                                     ctypes.POINTER(ctypes.POINTER(_SegmentRecord)), ctypes.POINTER(ctypes.c_size_t)]),
        "lexvarn_segments_free": (None, [ctypes.POINTER(_SegmentRecord)]),
    }
    for name, (restype, argtypes) in signatures.items():
        function = getattr(lib, name)
        function.restype = restype
        function.argtypes = argtypes
    return lib


_lib = _load()
_lock = threading.Lock()
_database = None  # opened on first use, shared by every thread
_languages: Tuple[Language, ...] = ()

__version__ = _lib.lexvarn_version().decode()


def _check(code: int) -> None:
    if code != 0:
        raise LexvarnError(code, _lib.lexvarn_error_message(code).decode())


def _language_list(handle) -> Tuple[Language, ...]:
    return tuple(Language(i, _lib.lexvarn_language_iso639_3(handle, i).decode(),
                          _lib.lexvarn_language_name(handle, i).decode(),
                          _lib.lexvarn_language_tag(handle, i).decode(),
                          _lib.lexvarn_language_iso639_1(handle, i).decode(),
                          _lib.lexvarn_language_script(handle, i).decode())
                 for i in range(_lib.lexvarn_language_count(handle)))


def _open():
    global _database, _languages
    with _lock:
        if _database is None:
            handle = ctypes.c_void_p()
            _check(_lib.lexvarn_open_builtin(ctypes.byref(handle)))
            _languages = _language_list(handle)
            _database = handle
    return _database


def languages() -> Tuple[Language, ...]:
    """Every language of the database, in database order."""
    _open()
    return _languages


_UTF16 = "utf-16-le" if sys.byteorder == "little" else "utf-16-be"


def recognize(text: Union[str, bytes], languages: Union[str, int] = "all", top: int = 0) -> Result:
    """Recognises text (str, or UTF-8 bytes) among the languages "all",
    "popular" or "cyrillic"; top > 0 also lists the top best-scoring
    languages."""
    if isinstance(languages, str):
        if languages.lower() not in _SETS:
            raise ValueError(f"languages must be one of {', '.join(_SETS)}, not {languages!r}")
        language_set = _SETS[languages.lower()]
    elif isinstance(languages, int) and languages in _SETS.values():
        language_set = languages
    else:
        raise ValueError(f"languages must be one of {', '.join(_SETS)}, not {languages!r}")
    if not isinstance(top, int) or top < 0:
        raise ValueError(f"top must be an integer of at least 0, not {top!r}")
    if isinstance(text, (bytes, bytearray)):
        text = bytes(text).decode("utf-8")
    if not isinstance(text, str):
        raise TypeError(f"text must be str or bytes, not {type(text).__name__}")

    database = _open()
    units = text.encode(_UTF16, "surrogatepass")
    handle = ctypes.c_void_p()
    _check(_lib.lexvarn_recognize_utf16(database, units, len(units) // 2, language_set, top, ctypes.byref(handle)))
    try:
        status = Status(_lib.lexvarn_result_status(handle))
        index = _lib.lexvarn_result_language(handle)
        recognised = _languages[index] if status == Status.RECOGNIZED else None
        family = _lib.lexvarn_result_family(handle)
        return Result(
            status=status,
            iso639_3=recognised.iso639_3 if recognised else None,
            name=recognised.name if recognised else None,
            accuracy=_lib.lexvarn_result_accuracy(handle),
            similar=tuple(_languages[_lib.lexvarn_result_similar(handle, i)]
                          for i in range(_lib.lexvarn_result_similar_count(handle))),
            top=tuple(TopEntry(_languages[language].iso639_3, _languages[language].name,
                               _lib.lexvarn_result_top_shared(handle, i), _lib.lexvarn_result_top_percent(handle, i),
                               language, _languages[language].tag)
                      for i in range(_lib.lexvarn_result_top_count(handle))
                      for language in [_lib.lexvarn_result_top_language(handle, i)]),
            family=family.decode() if family is not None else None,
            tag=recognised.tag if recognised else None,
            iso639_1=recognised.iso639_1 if recognised else None,
            script=recognised.script if recognised else None,
            confidence=_lib.lexvarn_result_confidence(handle),
            reliable=bool(_lib.lexvarn_result_reliable(handle)),
        )
    finally:
        _lib.lexvarn_result_free(handle)


# The recogniser of chosen candidates, one database per recogniser, and the
# batch call whose loop runs in C (ctypes releases the GIL during it).

import dataclasses
import itertools
from typing import Iterable, List, Sequence

__all__ += ["Recognizer", "Answer", "UnknownLanguageError"]

_ANSWER_FIELDS = 11  # LEXVARN_CONFIDENCE_ANSWER_FIELDS


class UnknownLanguageError(ValueError):
    """A language tag or code that names no language of the database."""

    def __init__(self, code: str):
        super().__init__(f"unknown language code {code!r}")
        self.code = code


@dataclasses.dataclass(frozen=True, slots=True)
class Answer:
    """One recognition by a Recognizer."""

    status: Status
    language: Optional[Language]  # the recognised language, None unless RECOGNIZED
    accuracy: int  # percent, 0 unless recognised
    similar: Tuple[Language, ...]  # the most similar languages (at most three), best first
    family: Optional[str] = None  # the script family ("Latin", ...) for FAMILY
    # How often answers like this one are right (0 to 1; 0 unless recognised):
    # measured on development texts of the same length and lead.
    confidence: float = 0.0
    reliable: bool = False  # confidence reaches the level right nine times in ten

    @property
    def tag(self) -> Optional[str]:
        return self.language.tag if self.language else None


def _declare(lib):
    c_int, c_i32, c_char_p, c_void_p = ctypes.c_int, ctypes.c_int32, ctypes.c_char_p, ctypes.c_void_p
    for name, restype, argtypes in [
        ("lexvarn_open_file", c_int, [c_char_p, ctypes.POINTER(c_void_p)]),
        ("lexvarn_open_builtin_with_user", c_int, [c_char_p, ctypes.POINTER(c_void_p)]),
        ("lexvarn_user_database_error", c_char_p, [c_void_p]),
        ("lexvarn_language_added", c_int, [c_void_p, c_i32]),
        ("lexvarn_language_find", c_i32, [c_void_p, c_char_p, ctypes.POINTER(c_i32), c_i32]),
        ("lexvarn_recognizer_new", c_int, [c_void_p, c_int, ctypes.POINTER(c_i32), c_i32, ctypes.POINTER(c_void_p)]),
        ("lexvarn_recognizer_free", None, [c_void_p]),
        ("lexvarn_recognizer_utf8_batch_confidence", c_int,
         [c_void_p, c_char_p, ctypes.POINTER(ctypes.c_size_t), ctypes.c_size_t, c_i32, ctypes.POINTER(c_i32)]),
        ("lexvarn_family_name", c_char_p, [c_i32]),
        ("lexvarn_recognizer_segments", c_int, [c_void_p, c_char_p, ctypes.c_size_t,
                                                ctypes.POINTER(ctypes.POINTER(_SegmentRecord)),
                                                ctypes.POINTER(ctypes.c_size_t)]),
    ]:
        function = getattr(lib, name)
        function.restype = restype
        function.argtypes = argtypes


_declare(_lib)


class Recognizer:
    """Recognises texts among chosen candidates of a database.

    languages: tags or ISO codes ("de", "sr-Latn", "srp") of the only
    candidates; None: every language. exclude: tags or codes left out.
    database: the path of a database file (.lrdb, its manifest beside it);
    None: the built-in database. user_database: the languages a user added
    (lexvarn-cli --add-language), after the built-in ones: the path of a user
    database file, or True for the user's own (added-languages.lrdb in
    $XDG_DATA_HOME/lexvarn/); not with database. A damaged user database is
    left out with a RuntimeWarning that names it (user_database_error). An
    unknown code raises UnknownLanguageError. One recogniser may serve many
    threads at once."""

    def __init__(self, languages: Optional[Iterable[str]] = None, exclude: Optional[Iterable[str]] = None,
                 database: Optional[Union[str, os.PathLike]] = None,
                 user_database: Optional[Union[str, os.PathLike, bool]] = None):
        self._database = None
        self._recognizer = None
        if isinstance(languages, str) or isinstance(exclude, str):
            raise TypeError("languages and exclude are lists of codes, not a string")
        if database is not None and user_database not in (None, False):
            raise ValueError("user_database goes with the built-in database, not with database")
        handle = ctypes.c_void_p()
        self.user_database_error: Optional[str] = None
        if user_database not in (None, False):
            path = None if user_database is True else os.fsencode(user_database)
            _check(_lib.lexvarn_open_builtin_with_user(path, ctypes.byref(handle)))
            error = _lib.lexvarn_user_database_error(handle)
            if error is not None:
                self.user_database_error = error.decode("utf-8", "replace")
                warnings.warn(self.user_database_error + "; the added languages are left out", RuntimeWarning,
                              stacklevel=2)
        elif database is None:
            _check(_lib.lexvarn_open_builtin(ctypes.byref(handle)))
        else:
            code = _lib.lexvarn_open_file(os.fsencode(database), ctypes.byref(handle))
            if code != 0:
                raise LexvarnError(code, f"{os.fsdecode(database)}: {_lib.lexvarn_error_message(code).decode()}")
        self._database = handle
        self._languages = _language_list(handle)
        count = len(self._languages)
        chosen = [languages is None] * count
        for code in languages or ():
            for index in self._find(code):
                chosen[index] = True
        for code in exclude or ():
            for index in self._find(code):
                chosen[index] = False
        indexes = [i for i in range(count) if chosen[i]]
        if languages is None and not exclude:
            indexes = []  # every language
        elif not indexes:
            raise ValueError("no candidate language is left")
        array = (ctypes.c_int32 * max(len(indexes), 1))(*indexes)
        recognizer = ctypes.c_void_p()
        _check(_lib.lexvarn_recognizer_new(handle, 0, array, len(indexes), ctypes.byref(recognizer)))
        self._recognizer = recognizer

    def _find(self, code: str) -> List[int]:
        if not isinstance(code, str):
            raise TypeError(f"a language code must be str, not {type(code).__name__}")
        count = _lib.lexvarn_language_find(self._database, code.encode("utf-8"), None, 0)
        if count == 0:
            raise UnknownLanguageError(code)
        found = (ctypes.c_int32 * count)()
        _lib.lexvarn_language_find(self._database, code.encode("utf-8"), found, count)
        return list(found)

    def __del__(self):
        if getattr(self, "_recognizer", None) is not None:
            _lib.lexvarn_recognizer_free(self._recognizer)
        if getattr(self, "_database", None) is not None:
            _lib.lexvarn_close(self._database)

    @property
    def languages(self) -> Tuple[Language, ...]:
        """Every language of the database, in database order."""
        return self._languages

    @property
    def added_languages(self) -> Tuple[Language, ...]:
        """The languages of the user database, in its order (after the built-in ones)."""
        return tuple(language for language in self._languages
                     if _lib.lexvarn_language_added(self._database, language.index))

    def recognize(self, text: Union[str, bytes]) -> Answer:
        """Recognises one text (str, or UTF-8 bytes)."""
        return self.recognize_many([text])[0]

    def segments(self, text: Union[str, bytes]) -> Tuple[Segment, ...]:
        """The parts of a text that mixes languages, as lexvarn.segments()
        gives them, told apart among the recogniser's candidates only."""
        if isinstance(text, (bytes, bytearray)):
            text = bytes(text).decode("utf-8")
        if not isinstance(text, str):
            raise TypeError(f"text must be str or bytes, not {type(text).__name__}")
        data = text.encode("utf-8", "surrogatepass")
        return _segments(lambda parts, count: _lib.lexvarn_recognizer_segments(self._recognizer, data, len(data),
                                                                               parts, count),
                         data, self._languages)

    def recognize_many(self, texts: Sequence[Union[str, bytes]], threads: int = 1) -> List[Answer]:
        """Recognises texts in one call into the library, shared among
        threads threads; the answers come in the order of the texts."""
        if not isinstance(threads, int) or threads < 1:
            raise ValueError(f"threads must be an integer of at least 1, not {threads!r}")
        encoded = []
        for text in texts:
            if isinstance(text, str):
                encoded.append(text.encode("utf-8"))
            elif isinstance(text, (bytes, bytearray)):
                encoded.append(bytes(text))
            else:
                raise TypeError(f"text must be str or bytes, not {type(text).__name__}")
        count = len(encoded)
        offsets = (ctypes.c_size_t * (count + 1))(0, *itertools.accumulate(map(len, encoded)))
        answers = (ctypes.c_int32 * (count * _ANSWER_FIELDS))()
        _check(_lib.lexvarn_recognizer_utf8_batch_confidence(self._recognizer, b"".join(encoded), offsets, count,
                                                             threads, answers))
        values = memoryview(answers).cast("B").cast("i").tolist()
        languages = self._languages
        out = []
        for i in range(0, count * _ANSWER_FIELDS, _ANSWER_FIELDS):
            error, offset, status, language, accuracy, similar = values[i:i + 6]
            if error != 0:
                raise LexvarnError(error, f"text {i // _ANSWER_FIELDS}: {_lib.lexvarn_error_message(error).decode()}"
                                   + (f" (byte {offset})" if offset >= 0 else ""))
            out.append(Answer(_STATUSES[status],
                              languages[language] if status == 2 else None,
                              accuracy,
                              tuple(languages[j] for j in values[i + 6:i + 6 + similar]),
                              _family(language) if status == 3 else None,
                              values[i + 9] / 1000,
                              values[i + 10] == 1))
        return out


_STATUSES = {s.value: s for s in Status}
_FAMILIES = {}


def _family(family: int) -> str:
    name = _FAMILIES.get(family)
    if name is None:
        name = _FAMILIES[family] = _lib.lexvarn_family_name(family).decode()
    return name


def segments(text: Union[str, bytes], languages: Union[str, int] = "all") -> Tuple[Segment, ...]:
    """The parts of a text that mixes languages, in order, covering it
    without gaps; each part is answered as recognize() answers its text alone,
    and a text in one language is one part. Offsets count the characters of
    text (str, or UTF-8 bytes decoded)."""
    if isinstance(languages, str) and languages.lower() in _SETS:
        language_set = _SETS[languages.lower()]
    elif isinstance(languages, int) and not isinstance(languages, bool) and languages in _SETS.values():
        language_set = languages
    else:
        raise ValueError(f"languages must be one of {', '.join(_SETS)}, not {languages!r}")
    if isinstance(text, (bytes, bytearray)):
        text = bytes(text).decode("utf-8")
    if not isinstance(text, str):
        raise TypeError(f"text must be str or bytes, not {type(text).__name__}")

    database = _open()
    data = text.encode("utf-8", "surrogatepass")
    return _segments(lambda parts, count: _lib.lexvarn_segments(database, data, len(data), language_set, parts, count),
                     data, _languages)


def _segments(cut, data: bytes, languages) -> Tuple[Segment, ...]:
    """The parts cut(parts, count) finds in the UTF-8 bytes data, their byte
    offsets turned into characters."""
    parts = ctypes.POINTER(_SegmentRecord)()
    count = ctypes.c_size_t()
    _check(cut(ctypes.byref(parts), ctypes.byref(count)))
    try:
        found = []
        byte = character = 0
        for i in range(count.value):
            part = parts[i]
            end = part.start + part.length
            start = character
            character += len(data[byte:end].decode("utf-8", "surrogatepass"))
            byte = end
            status = Status(part.status)
            language = languages[part.language] if status == Status.RECOGNIZED else None
            found.append(Segment(start, character, status, language.iso639_3 if language else None,
                                 language.name if language else None, part.accuracy))
        return tuple(found)
    finally:
        _lib.lexvarn_segments_free(parts)
