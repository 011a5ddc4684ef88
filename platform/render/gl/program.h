#pragma once
// A linked GL program and its uniform locations, looked up once.
#include <epoxy/gl.h>

#include <string>

namespace ss::gl {

class Program {
 public:
  Program() = default;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  // Prepends the version line for desktop GL 3.3 core or GLES 3.0. Returns
  // false and fills `error` when compiling or linking fails.
  bool Build(const char* vertex, const char* fragment, bool gles, std::string& error);
  GLint Loc(const char* uniform) const { return glGetUniformLocation(id_, uniform); }
  void Use() const { glUseProgram(id_); }
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
};

}  // namespace ss::gl
