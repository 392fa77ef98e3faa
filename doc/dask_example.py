"""Recognises the language of every line of a text file on a Dask cluster.

    python3 doc/dask_example.py ../shared/eval/sentences.tsv

Each line's text (after its first tab, when there is one) goes through
lexvarn.recognize on one of the cluster's workers; the answers come back in
the order of the lines and are written as lexvarn-cli --lines --format tsv
writes them: iso639_3, status, accuracy, name. Here the cluster is a
LocalCluster of two worker processes; with a cluster you already run, pass
its scheduler's address to Client instead (every worker needs the module
lexvarn and liblexvarn installed).

Needs Debian's python3-dask and python3-distributed, and the module lexvarn
(installed by cmake --install, or PYTHONPATH=python and LEXVARN_LIBRARY set
to a built liblexvarn.so.0 in a source tree).
"""
import sys

import dask.bag
import distributed

import lexvarn


def as_tsv(result):
    if result.status != lexvarn.Status.RECOGNIZED:
        return f"und\t{int(result.status)}\t{result.accuracy}\t"
    return f"{result.iso639_3}\t2\t{result.accuracy}\t{result.name}"


def main(path):
    with open(path, encoding="utf-8", newline="") as file:
        lines = [row.split("\t", 1)[-1] for row in file.read().split("\n") if row]
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, dashboard_address=None) as cluster, \
            distributed.Client(cluster):
        results = dask.bag.from_sequence(lines, npartitions=16).map(lexvarn.recognize).compute()
    for result in results:
        print(as_tsv(result))


if __name__ == "__main__":
    main(sys.argv[1])
