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


class TopEntry(NamedTuple):
    iso639_3: str
    name: str
    shared: int  # n-gram codes the language shares with the text
    percent: int  # shared in percent of 1,024
    index: int


class Result(NamedTuple):
    status: Status
    iso639_3: Optional[str]  # the recognised language, None otherwise
    name: Optional[str]
    accuracy: int  # percent, 0 unless recognised
    similar: Tuple[Language, ...]  # the most similar languages, best first
    top: Tuple[TopEntry, ...]  # the best-scoring languages, when asked for
    family: Optional[str] = None  # the script family ("Latin", ...) for FAMILY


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
        "lexvarn_recognize_utf16": (
            c_int, [c_void_p, ctypes.c_char_p, ctypes.c_size_t, c_int, c_i32, ctypes.POINTER(c_void_p)]),
        "lexvarn_result_free": (None, [c_void_p]),
        "lexvarn_result_status": (c_int, [c_void_p]),
        "lexvarn_result_language": (c_i32, [c_void_p]),
        "lexvarn_result_accuracy": (c_i32, [c_void_p]),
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


def _open():
    global _database, _languages
    with _lock:
        if _database is None:
            handle = ctypes.c_void_p()
            _check(_lib.lexvarn_open_builtin(ctypes.byref(handle)))
            names = []
            for i in range(_lib.lexvarn_language_count(handle)):
                names.append(Language(i, _lib.lexvarn_language_iso639_3(handle, i).decode(),
                                      _lib.lexvarn_language_name(handle, i).decode()))
            _languages = tuple(names)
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
                               language)
                      for i in range(_lib.lexvarn_result_top_count(handle))
                      for language in [_lib.lexvarn_result_top_language(handle, i)]),
            family=family.decode() if family is not None else None,
        )
    finally:
        _lib.lexvarn_result_free(handle)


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
    parts = ctypes.POINTER(_SegmentRecord)()
    count = ctypes.c_size_t()
    _check(_lib.lexvarn_segments(database, data, len(data), language_set, ctypes.byref(parts), ctypes.byref(count)))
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
            language = _languages[part.language] if status == Status.RECOGNIZED else None
            found.append(Segment(start, character, status, language.iso639_3 if language else None,
                                 language.name if language else None, part.accuracy))
        return tuple(found)
    finally:
        _lib.lexvarn_segments_free(parts)
