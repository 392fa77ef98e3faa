"""The module inside a Dask cluster (two worker processes) over a bag of
lines of the shared sentence file gives the answers of lexvarn-cli --lines."""
import os
import subprocess
import tempfile

import pytest

dask_bag = pytest.importorskip("dask.bag", reason="Debian package python3-dask is not installed")
distributed = pytest.importorskip("distributed", reason="Debian package python3-distributed is not installed")

import lexvarn  # noqa: E402

# The shared evaluation data sits beside the repository.
SENTENCES = os.path.join(os.environ.get("LEXVARN_SOURCE_DIR", "."), "..", "shared", "eval", "sentences.tsv")
# Every STEP-th line keeps the run short and still covers every language.
STEP = 25


def as_tsv(r):
    """A result as lexvarn-cli --format tsv writes it."""
    if r.status != lexvarn.Status.RECOGNIZED:
        return ("und", str(int(r.status)), str(r.accuracy), "")
    return (r.iso639_3, "2", str(r.accuracy), r.name)


def test_cluster_agrees_with_the_command_line_tool():
    if not os.path.isfile(SENTENCES):
        pytest.skip(f"the sentence file {os.path.normpath(SENTENCES)} is not there")
    # The text column of every STEP-th line; a carriage return inside a text
    # would break it in two for the tool, so it becomes a blank.
    with open(SENTENCES, encoding="utf-8", newline="") as file:
        rows = file.read().split("\n")
    lines = [row.split("\t", 1)[-1].replace("\r", " ") for row in rows[::STEP] if row]
    assert len(lines) > 1000

    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as file:
        file.write("\n".join(lines) + "\n")
    try:
        run = subprocess.run([os.environ["LEXVARN_CLI"], "--lines", "--format", "tsv", file.name],
                             capture_output=True)
        # 1: some line was not recognised.
        assert run.returncode in (0, 1), run.stderr
        output = run.stdout.decode("utf-8")
    finally:
        os.unlink(file.name)
    # The columns before the input's encoding.
    expected = [tuple(line.split("\t")[:4]) for line in output.split("\n")[:-1]]

    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster, distributed.Client(cluster):
        results = dask_bag.from_sequence(lines, npartitions=8).map(lexvarn.recognize).compute()
    assert [as_tsv(r) for r in results] == expected
