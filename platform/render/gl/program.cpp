/*
 * Turns two GLSL bodies into a linked program. Build sends both stages through Compile, links them
 * and keeps the result in id_, which the destructor frees. Each failing step appends the driver's
 * log to the same error string, prefixed with its stage.
 */
#include "platform/render/gl/program.h"

#include <vector>

namespace ss::gl {

namespace {

GLuint Compile(GLenum type, const char* body, bool gles, std::string& error) {
  // GLSL wants the version line ahead of all other code, so the header is the first of the two
  // strings GL joins. GLES fragment shaders have no default float precision, hence the extra
  // lines.
  const char* header = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
  const char* parts[2] = {header, body};
  GLuint s = glCreateShader(type);
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The extra zero byte keeps the log a terminated string even when the length is 0.
    std::vector<char> log(static_cast<size_t>(len) + 1, 0);
    glGetShaderInfoLog(s, len, nullptr, log.data());
    error += (type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + std::string(log.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

bool Program::Build(const char* vertex, const char* fragment, bool gles, std::string& error) {
  // Both stages compile before either is checked, so one run reports the errors of both.
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, gles, error);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, gles, error);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // An attached shader is only marked for deletion here and goes away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len) + 1, 0);
    glGetProgramInfoLog(id_, len, nullptr, log.data());
    error += "link: " + std::string(log.data());
    return false;
  }
  return true;
}

}  // namespace ss::gl
