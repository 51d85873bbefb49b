"""Prints the benchmarks of Google Benchmark JSON files as one table: name, time per iteration, unit,
counters and label (the goals of the comparisons, and whether they are met); exits 1 when a benchmark
reported an error."""
import json
import sys

# Keys of a benchmark's entry that are not counters.
KNOWN = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
    "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit", "error_occurred",
    "error_message", "aggregate_name", "aggregate_unit", "label",
}


def main(paths):
    failed = False
    print(f"{'benchmark':<48} {'time':>10} {'':<3} counters")
    for path in paths:
        with open(path, encoding="utf-8") as file:
            report = json.load(file)
        for entry in report.get("benchmarks", []):
            counters = " ".join(f"{key}={value:.4g}" for key, value in entry.items()
                                if key not in KNOWN and isinstance(value, (int, float)))
            if entry.get("label"):
                counters += " | " + entry["label"]
            if entry.get("error_occurred"):
                failed = True
                counters = "FAILED: " + entry.get("error_message", "")
            print(f"{entry['name']:<48} {entry.get('real_time', 0):>10.3f} {entry.get('time_unit', ''):<3} {counters}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
