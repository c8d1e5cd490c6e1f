# The two ways in: `make run` builds and starts the program, `make test`
# builds and runs every test.
BUILD := build
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: run build test clean

run: build
	./$(BUILD)/rubrica

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

test:
	./scripts/dipendenze-test.sh
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DRUBRICA_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure

clean:
	rm -rf $(BUILD)
