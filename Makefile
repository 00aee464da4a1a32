# The two commands of the README.
.PHONY: run test fuzz

run:
	tools/install-deps.sh
	cmake --preset win32 >/dev/null
	cmake --build --preset win32 -j $$(nproc) --target programs
	tools/run-frameshelf.sh

test:
	tools/install-deps.sh
	tools/test-all.sh

# Runs each libFuzzer target for FUZZ_SECONDS (default 600) on its corpus.
FUZZ_SECONDS ?= 600
fuzz:
	tools/install-deps.sh
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $$(nproc)
	tools/run-fuzzers.sh $(FUZZ_SECONDS)
