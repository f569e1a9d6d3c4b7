# Sourced by the benchmark scripts: `median` prints the median of the numbers on its input,
# one per line; `record_metrics PREFIX` appends each "name value" line of its input to the file
# PREFIXname, so that the runs of a probe gather one file per metric.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
record_metrics() { while read -r name value; do echo "$value" >> "$1$name"; done; }
